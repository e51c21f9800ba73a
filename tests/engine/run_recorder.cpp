/*
 * Turns each call into one line of text in a log that several writers can share, so a test can
 * compare the order of calls across writers as plain strings, and plays back prepared answers to
 * messages.
 */
#include "run_recorder.h"

#include <algorithm>

namespace rbtk::testing {

bool RecordingWriter::BeginDisc(const DiscInfo& disc, const FormatOptions& options) {
  log_.push_back(name_ + " BeginDisc " + disc.key + "|" + disc.title + "|" + disc.cdwordsId + "|" +
                 disc.dsmpId + "|" + disc.artist);
  lastOptions = options;
  // A refused disc is logged and its options kept all the same, since the answer is worked out
  // last.
  return std::find(refusedDiscs.begin(), refusedDiscs.end(), disc.key) == refusedDiscs.end();
}

void RecordingWriter::BeginTrack(const DiscInfo&, const TrackInfo& track, const FormatOptions&) {
  log_.push_back(name_ + " BeginTrack " + track.number + "|" + track.title + "|" + track.data + "|" +
                 track.comment);
}

void RecordingWriter::AddCue(const Cue& cue) {
  std::string entry = name_ + " AddCue ";
  entry.append(cue.start).append("|").append(cue.end).append("|").append(cue.text);
  log_.push_back(std::move(entry));
}

void RecordingWriter::Finish() { log_.push_back(name_ + " Finish"); }

MessageResult ScriptedMessages::Present(const Message& message) {
  shown.push_back(message);
  // Answers may be fewer than messages: with {Ignore} queued, the first message gets Ignore and
  // the second Ok.
  if (answers.empty()) return MessageResult::Ok;
  MessageResult answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace rbtk::testing
