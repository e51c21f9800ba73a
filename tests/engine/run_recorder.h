// Test doubles for the interfaces through which a run reaches the program
// around it: writers and a host that record every call, and scripted answers
// to messages.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "lyrics_writer.h"
#include "message_dlg.h"

namespace rbtk::testing {

// Every call of every RecordingWriter sharing one log, as text:
//   "<name> BeginDisc key|title|cdwordsId|dsmpId|artist"
//   "<name> BeginTrack number|title|data|comment"
//   "<name> AddCue start|end|text"
//   "<name> Finish"
class RecordingWriter : public LyricsWriter {
 public:
  RecordingWriter(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

  // Keys of discs whose BeginDisc answers false.
  std::vector<std::string> refusedDiscs;
  // The options seen by the last BeginDisc.
  FormatOptions lastOptions;

  bool BeginDisc(const DiscInfo& disc, const FormatOptions& options) override;
  void BeginTrack(const DiscInfo& disc, const TrackInfo& track, const FormatOptions& options) override;
  void AddCue(const Cue& cue) override;
  void Finish() override;
  std::size_t FilesWritten() const override { return 0; }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class RecordingHost : public RunHost {
 public:
  std::size_t maximum = 0;
  std::vector<std::size_t> positions;
  std::vector<std::pair<int, std::string>> statuses;
  std::vector<int> registeredBuilds;
  // Called at every ProcessPendingMessages with its count from 1; stands for
  // the input that arrives during a run, such as the abort button.
  std::function<void(int)> onPendingMessages;

  void SetProgressMaximum(std::size_t value) override { maximum = value; }
  void SetProgressPosition(std::size_t value) override { positions.push_back(value); }
  void SetStatus(int k, const std::string& text) override { statuses.emplace_back(k, text); }
  void ProcessPendingMessages() override {
    if (onPendingMessages) onPendingMessages(++pumped_);
  }
  void RegisterDataFile(int build) override { registeredBuilds.push_back(build); }

 private:
  int pumped_ = 0;
};

// Installed for its lifetime: records every message and answers from
// `answers` in order, OK once they run out.
class ScriptedMessages : public MessagePresenter {
 public:
  ScriptedMessages() : previous_(SetMessagePresenter(this)) {}
  ~ScriptedMessages() override { SetMessagePresenter(previous_); }

  std::deque<MessageResult> answers;
  std::vector<Message> shown;

  MessageResult Present(const Message& message) override;

 private:
  MessagePresenter* previous_;
};

}  // namespace rbtk::testing
