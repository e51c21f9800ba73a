#include "confirmed_audio_files.h"

namespace rbtk {

ConfirmedAudioFiles::ConfirmedAudioFiles(const std::vector<ListedDisc>& discs, const MusicLibrary& library,
                                         const LibraryMatch& match) {
  for (const TrackRow& row : match.rows) {
    const ListedDisc& disc = discs[row.disc];
    std::vector<NativePath>& files = files_[{disc.disc.key, disc.tracks[row.track].track.number}];
    for (const TrackMatch& found : row.files) {
      if (found.confirmed) files.push_back(library.files[found.file].path);
    }
  }
}

std::vector<NativePath> ConfirmedAudioFiles::AudioFilesOf(const DiscInfo& disc, const TrackInfo& track) const {
  auto found = files_.find({disc.key, track.number});
  return found == files_.end() ? std::vector<NativePath>() : found->second;
}

}  // namespace rbtk
