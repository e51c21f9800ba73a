/*
 * Sorts a match's files by disc key and track number into one map, filled in the constructor; the
 * lookups only read it and return copies, so the discs, library and match need not outlive it.
 */
#include "audio_of_tracks.h"

namespace rbtk {
namespace {

// Frames of 1/75 s in hundredths, to the nearest.
long long Hundredths(long long frames) { return (frames * 4 + 1) / 3; }

}  // namespace

AudioOfTracks::AudioOfTracks(const std::vector<ListedDisc>& discs, const MusicLibrary& library,
                             const LibraryMatch& match, bool confirmedOnly) {
  for (const TrackRow& row : match.rows) {
    const ListedDisc& disc = discs[row.disc];
    // Made even where no file is then added, and shared by rows with the same key and number.
    OfTrack& ofTrack = tracks_[{disc.disc.key, disc.tracks[row.track].track.number}];
    for (const TrackMatch& found : row.files) {
      if (confirmedOnly && !found.confirmed) continue;
      const AudioFile& file = library.files[found.file];
      if (!found.imageTrack) {
        ofTrack.files.push_back(file.path);
        continue;
      }
      const std::size_t t = *found.imageTrack;
      const bool last = t + 1 == file.imageTracks.size();
      // A place ends where the next track starts; the last has no next, hence -1. A start at frame
      // 100 becomes (400 + 1) / 3 = 133 hundredths.
      ofTrack.images.push_back({file.path, Hundredths(file.imageTracks[t].start),
                                last ? -1 : Hundredths(file.imageTracks[t + 1].start)});
    }
  }
}

const AudioOfTracks::OfTrack* AudioOfTracks::Find(const DiscInfo& disc, const TrackInfo& track) const {
  // Unlike [], find adds no entry for an unknown track.
  const auto found = tracks_.find({disc.key, track.number});
  return found == tracks_.end() ? nullptr : &found->second;
}

std::vector<NativePath> AudioOfTracks::FilesOf(const DiscInfo& disc, const TrackInfo& track) const {
  const OfTrack* found = Find(disc, track);
  return found ? found->files : std::vector<NativePath>();
}

std::vector<ImagePlace> AudioOfTracks::ImagesOf(const DiscInfo& disc, const TrackInfo& track) const {
  const OfTrack* found = Find(disc, track);
  return found ? found->images : std::vector<ImagePlace>();
}

}  // namespace rbtk
