#include "pending_track.h"

namespace rbtk {

PendingTrack::~PendingTrack() {
  try {
    Write();
  } catch (...) {
    // A destructor that runs while an error propagates must not throw.
  }
}

void PendingTrack::Begin(std::string name) {
  Write();
  name_ = std::move(name);
}

void PendingTrack::Write() {
  if (!hasCues_) return;
  writeFile_(name_);
  hasCues_ = false;
  ++filesWritten_;
}

}  // namespace rbtk
