/*
 * Runs ScanMusicFolder on its own thread, with a HeldProgress between that thread and the caller.
 * Reports are swallowed until Take passes them on, and the destructor makes the next one stop the
 * scan.
 */
#include "early_scan.h"

#include <mutex>
#include <utility>

namespace rbtk {

// The scan's progress, held back until the caller takes the scan, or given
// up with it.
class EarlyScan::HeldProgress final : public ScanProgress {
 public:
  bool Scanned(std::size_t filesSoFar, const NativePath& path) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    // False tells the scan to stop; with no receiver yet, the answer is true and it goes on.
    if (abandoned_) return false;
    return !passOnTo_ || passOnTo_->Scanned(filesSoFar, path);
  }
  void PassOn(ScanProgress& progress) {
    const std::lock_guard<std::mutex> lock(mutex_);
    passOnTo_ = &progress;
  }
  void Abandon() {
    const std::lock_guard<std::mutex> lock(mutex_);
    abandoned_ = true;
  }

 private:
  std::mutex mutex_;
  ScanProgress* passOnTo_ = nullptr;
  bool abandoned_ = false;
};

EarlyScan::EarlyScan(NativePath folder) : progress_(std::make_unique<HeldProgress>()) {
  scan_ = std::async(std::launch::async,
                     [this, folder = std::move(folder)] { return ScanMusicFolder(folder, *progress_, library_); });
}

EarlyScan::~EarlyScan() {
  if (!scan_.valid()) return;
  progress_->Abandon();
  scan_.wait();
}

bool EarlyScan::Take(ScanProgress& progress, MusicLibrary& library) {
  progress_->PassOn(progress);
  const bool completed = scan_.get();
  // Moved only after get() has returned, as the scan's thread fills library_ until then.
  library = std::move(library_);
  return completed;
}

}  // namespace rbtk
