// The music folder's scan begun before the discs of the data files are
// listed, on a thread of its own: the two read different files and meet
// only in the match, so the listing need not wait for the scan or the scan
// for the listing.
#pragma once

#include <future>
#include <memory>

#include "audio_file.h"
#include "music_scan.h"

namespace rbtk {

class EarlyScan {
 public:
  // Begins scanning `folder` (ScanMusicFolder).
  explicit EarlyScan(NativePath folder);
  // A scan not taken is stopped where it stands, and waited for.
  ~EarlyScan();
  EarlyScan(const EarlyScan&) = delete;
  EarlyScan& operator=(const EarlyScan&) = delete;

  // Waits for the scan and gives its library. Until then its progress is
  // held back, so that it never crosses what the caller reports meanwhile;
  // from now on it reaches `progress`, on the scan's thread while the caller
  // waits. False when `progress` stopped the scan: `library` then holds what
  // was found so far. What the scan raised is raised here. Once only.
  bool Take(ScanProgress& progress, MusicLibrary& library);

 private:
  class HeldProgress;

  std::unique_ptr<HeldProgress> progress_;
  MusicLibrary library_;
  std::future<bool> scan_;  // last: its thread uses the members above
};

}  // namespace rbtk
