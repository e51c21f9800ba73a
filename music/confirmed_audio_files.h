// The audio files that the user confirmed in the match, as the LRC writer
// asks for them, and the LRC files that it left alone beside them.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "audio_file.h"
#include "library_match.h"
#include "listed_discs.h"
#include "lrc_writer.h"

namespace rbtk {

class ConfirmedAudioFiles final : public AudioFilesOfTracks {
 public:
  // Takes the confirmed matches of `match` now; a later change to it is not
  // seen.
  ConfirmedAudioFiles(const std::vector<ListedDisc>& discs, const MusicLibrary& library, const LibraryMatch& match);

  // A track is known by its disc's key and its number as the data file
  // writes them.
  std::vector<NativePath> AudioFilesOf(const DiscInfo& disc, const TrackInfo& track) const override;
  void LeftAlone(const NativePath& lrcFile) override { leftAlone_.push_back(lrcFile); }

  // The LRC files left alone so far, in the order the writer met them.
  const std::vector<NativePath>& LeftAloneFiles() const { return leftAlone_; }

 private:
  std::map<std::pair<std::string, std::string>, std::vector<NativePath>> files_;
  std::vector<NativePath> leftAlone_;
};

}  // namespace rbtk
