// The progress dialog behind the window's commands that take a while: the
// host of a generation run and of a scan of the music folder, and the scope
// of a command under way.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "data_file_run.h"
#include "music_scan.h"
#include "progress_dialog.h"
#include "written_lyrics.h"

namespace rbtk {

// The progress dialog shows where the command stands, and the data file's
// build goes to the update checker. A scan shows how many files it has
// looked at, a removal how many it has done of how many; the abort button
// stops either.
class ProgressHost : public GenerationHost, public ScanProgress, public RemovalProgress {
 public:
  ProgressHost(TAbortBox& box, bool useUpcheck, const bool& abortRequested)
      : box_(box), useUpcheck_(useUpcheck), abortRequested_(abortRequested) {}

  void SetProgressMaximum(std::size_t maximum) override { box_.SetProgressMaximum(maximum); }
  void SetProgressPosition(std::size_t position) override { box_.SetProgressPosition(position); }
  void SetStatus(int k, const std::string& text) override { box_.SetStatus(k, text); }
  void ProcessPendingMessages() override;
  void RegisterDataFile(int build) override;
  void DataFileStarting(const std::string& path) override;
  void DataFileDone(const std::string&, bool, const RunTally&) override {}

  bool Scanned(std::size_t filesSoFar, const NativePath& path) override;
  bool Removed(std::size_t done, std::size_t total) override;

 private:
  TAbortBox& box_;
  bool useUpcheck_;
  const bool& abortRequested_;
  DWORD lastPump_ = 0;
};

// A command under way, with the progress dialog shown, for as long as it
// lives: however the command ends, the dialog closes and the main window is
// usable again.
class RunScope {
 public:
  RunScope(bool& running, TAbortBox& box, bool& abortRequested) : running_(running), box_(box) {
    running_ = true;
    box_.Show(abortRequested);
  }
  ~RunScope() {
    running_ = false;
    box_.Close();
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  bool& running_;
  TAbortBox& box_;
};

}  // namespace rbtk
