// The track that a writer of one file per track is gathering, and when its
// file is written. Every writer that keeps one (Winamp, LRC) promises:
// - a track's file is written whole, created anew, when the next track
//   begins or at Finish, never a cue at a time;
// - a track without cues writes nothing and leaves an existing file of its
//   name alone;
// - a track whose file could not be written stays pending: the failure
//   passes on, and the next Begin, Finish or the destructor tries again;
// - a writer destroyed with a track pending writes it as far as it can and
//   swallows the failure. That happens when a failure raised elsewhere (by
//   another writer, or the interpreter) ended the run before Finish: that
//   failure is the one reported, and the tracks handled before it must not
//   be lost.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace rbtk {

class PendingTrack {
 public:
  // Writes the file `name` (relative to the writer's output folder) from the
  // cues that the writer gathered for it; throws EngineError when it cannot.
  using WriteFile = std::function<void(const std::string& name)>;

  // The writer declares its PendingTrack after every member that `writeFile`
  // reads, so that the destructor runs while they still live.
  explicit PendingTrack(WriteFile writeFile) : writeFile_(std::move(writeFile)) {}
  ~PendingTrack();
  PendingTrack(const PendingTrack&) = delete;
  PendingTrack& operator=(const PendingTrack&) = delete;

  // Writes the pending track; then the track of file `name` is pending, with
  // no cues yet. When the writing fails, the earlier track stays pending.
  void Begin(std::string name);
  // The writer has gathered a cue of the pending track.
  void CueAdded() { hasCues_ = true; }
  // Writes the pending track, if it has cues.
  void Write();

  // How many times a track's file was written.
  std::size_t FilesWritten() const { return filesWritten_; }

 private:
  WriteFile writeFile_;
  std::string name_;
  bool hasCues_ = false;
  std::size_t filesWritten_ = 0;
};

}  // namespace rbtk
