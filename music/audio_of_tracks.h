// The audio of each track of a match, as the LRC writer asks for it: the
// files that are the track's alone, and its places in images.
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

class AudioOfTracks {
 public:
  // The files of every match of `match` where `confirmedOnly` is false,
  // else of its confirmed ones.
  AudioOfTracks(const std::vector<ListedDisc>& discs, const MusicLibrary& library, const LibraryMatch& match,
                bool confirmedOnly);

  // A track is known by its disc's key and its number as the data file
  // writes them.
  std::vector<NativePath> FilesOf(const DiscInfo& disc, const TrackInfo& track) const;
  std::vector<ImagePlace> ImagesOf(const DiscInfo& disc, const TrackInfo& track) const;

 private:
  struct OfTrack {
    std::vector<NativePath> files;
    std::vector<ImagePlace> images;
  };
  const OfTrack* Find(const DiscInfo& disc, const TrackInfo& track) const;

  std::map<std::pair<std::string, std::string>, OfTrack> tracks_;
};

}  // namespace rbtk
