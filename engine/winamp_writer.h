// Winamp's lyric files: one plain text file per track, each line a time tag
// [MM:SS] (or [MM:SS:CC] with hundredths) and the lyric line.
#pragma once

#include <string>
#include <utility>

#include "lyrics_writer.h"
#include "output_naming.h"

namespace rbtk {

struct WinampOptions : TrackFileOptions {
  bool hundredths = false;  // [MM:SS:CC] tags
};

// A track's lines are gathered in memory and written in one piece, to a file
// created anew, when the next track begins or at Finish, or, when a failure
// ends the run first, as the writer is destroyed. A track without cues writes
// nothing and leaves an existing file of its name alone.
class WinampWriter : public LyricsWriter {
 public:
  explicit WinampWriter(WinampOptions options) : options_(std::move(options)) {}
  // Writes a track still pending, as far as it can: a failure raised by
  // another writer must not lose the tracks that were handled before it.
  ~WinampWriter() override;

  bool BeginDisc(const DiscInfo& disc, const FormatOptions& options) override;
  void BeginTrack(const DiscInfo& disc, const TrackInfo& track, const FormatOptions& options) override;
  void AddCue(const Cue& cue) override;
  void Finish() override;

  // How many times a track's file was written.
  std::size_t FilesWritten() const override { return filesWritten_; }

 private:
  void SavePendingTrack();

  const WinampOptions options_;
  std::string pendingName_;  // the pending track's file, relative to the output folder
  std::string pendingText_;  // the tagged lines of the pending track, each ending in CR LF
  std::size_t filesWritten_ = 0;
};

}  // namespace rbtk
