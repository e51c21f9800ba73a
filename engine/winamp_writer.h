// Winamp's lyric files: one plain text file per track, each line a time tag
// [MM:SS] (or [MM:SS:CC] with hundredths) and the lyric line.
#pragma once

#include <string>

#include "lyrics_writer.h"
#include "output_naming.h"
#include "pending_track.h"

namespace rbtk {

struct WinampOptions : TrackFileOptions {
  bool hundredths = false;  // [MM:SS:CC] tags
};

// A track's lines are gathered in memory and written as PendingTrack
// promises.
class WinampWriter : public LyricsWriter {
 public:
  explicit WinampWriter(WinampOptions options);

  bool BeginDisc(const DiscInfo& disc, const FormatOptions& options) override;
  void BeginTrack(const DiscInfo& disc, const TrackInfo& track, const FormatOptions& options) override;
  void AddCue(const Cue& cue) override;
  void Finish() override;

  // How many times a track's file was written.
  std::size_t FilesWritten() const override { return pending_.FilesWritten(); }

 private:
  const WinampOptions options_;
  std::string pendingText_;  // the tagged lines of the pending track, each ending in CR LF
  PendingTrack pending_;     // last: its destructor still writes pendingText_
};

}  // namespace rbtk
