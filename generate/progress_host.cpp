#include "progress_host.h"

#include "message_catalog.h"
#include "upcheck_entry.h"

namespace rbtk {
namespace {

// Handling a window message or redrawing a control costs far more than
// handling a data line, and under Wine every look into the queue is a call to
// its server, so the progress dialog is brought up to date and pending
// messages are handled at most this often. A click on the abort button waits
// no longer than this before the run sees it.
constexpr DWORD kPumpInterval = 15;  // milliseconds

}  // namespace

void ProgressHost::ProcessPendingMessages() {
  DWORD now = GetTickCount();
  if (now - lastPump_ < kPumpInterval) return;
  lastPump_ = now;
  box_.Refresh();
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {  // for the program's own loop
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (IsDialogMessageW(box_.Handle(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void ProgressHost::RegisterDataFile(int build) { UpdateDataFileEntry(useUpcheck_, build); }

void ProgressHost::DataFileStarting(const std::string& path) {
  box_.SetStatus(0, DataFileName(path));
  lastPump_ = GetTickCount() - kPumpInterval;  // shows the new name at once
}

bool ProgressHost::Scanned(std::size_t filesSoFar, const NativePath&) {
  box_.SetStatus(1, MessageText<MessageId::ScanningMusicFolder>(std::to_string(filesSoFar)));
  box_.SetStatus(2, "");
  ProcessPendingMessages();
  return !abortRequested_;
}

bool ProgressHost::Removed(std::size_t done, std::size_t total) {
  box_.SetProgressMaximum(total);
  box_.SetProgressPosition(done);
  ProcessPendingMessages();
  return !abortRequested_;
}

}  // namespace rbtk
