// rbtk-generate's side of a run: messages and failures on standard error,
// a progress line while it works, and a summary line per data file on
// standard output.
#pragma once

#include <cstddef>
#include <string>

#include "data_file_run.h"
#include "message_dlg.h"
#include "music_scan.h"

namespace rbtk::cli {

struct HostOptions {
  bool showProgress = false;      // redraw one progress line on standard error
  bool ignoreRecommended = false;  // the answer to "a newer program is recommended"
  bool checking = false;          // pass over failed lines, counting them
};

class ConsoleHost : public GenerationHost, public MessagePresenter, public ScanProgress {
 public:
  explicit ConsoleHost(const HostOptions& options) : options_(options) {}

  // Messages have no one to answer them: Ignore or Abort where those are
  // offered (as HostOptions say), else OK.
  MessageResult Present(const Message& message) override;

  // A failure that ended a run, or a line passed over while checking.
  void ShowFailure(const std::string& text);
  // A warning about one of the user's files: its path, written exactly, and why.
  void ShowWarning(const NativePath& path, const std::string& why);

  // How many problems the check found: failed lines, and runs that stopped.
  std::size_t Problems() const { return problems_; }
  void CountProblem() { ++problems_; }

  void DataFileStarting(const std::string& path) override;
  void DataFileDone(const std::string& path, bool completed, const RunTally& tally) override;
  void SetProgressMaximum(std::size_t) override {}
  void SetProgressPosition(std::size_t) override {}
  void SetStatus(int k, const std::string& text) override;
  void ProcessPendingMessages() override {}
  void RegisterDataFile(int) override {}
  bool ContinueAfterFailedLine(const EngineError& error) override;
  // A counter of the files looked at on the progress line; never stops.
  bool Scanned(std::size_t filesSoFar, const NativePath& path) override;

 private:
  void RedrawProgress();
  // Draws `line` (at most kProgressWidth bytes) over the progress line.
  void ShowProgress(const std::string& line);
  void ClearProgress();

  HostOptions options_;
  std::string fileName_;
  std::string status_[3];  // disc title, song title, percent
  std::string shownProgress_;
  std::size_t problems_ = 0;
  std::size_t fileProblems_ = 0;
};

}  // namespace rbtk::cli
