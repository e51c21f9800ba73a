/*
 * Builds discs and audio files as plain values, so that a match can run without a disc or a folder
 * to read. A tagged file starts as an untagged one, which sets the path.
 */
#include "example_library.h"

#include <algorithm>

namespace rbtk::testing {

ListedDisc ExampleDisc(const std::string& title, const std::string& cdwordsId, const std::string& dsmpId,
                       const std::vector<std::string>& trackTitles) {
  ListedDisc disc;
  disc.title = title;
  disc.disc.cdwordsId = cdwordsId;
  disc.disc.dsmpId = dsmpId;
  for (std::size_t i = 0; i < trackTitles.size(); ++i) {
    ListedTrack track;
    track.number = static_cast<int>(i + 1);
    // Padded to two digits: the first track is "01", the tenth "10".
    track.track.number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
    track.title = trackTitles[i];
    track.hasCues = true;
    disc.tracks.push_back(track);
  }
  return disc;
}

AudioFile TaggedFile(const std::string& relative, const std::string& album, int disc, int track,
                     const std::string& title, const std::string& discId) {
  AudioFile file = UntaggedFile(relative);
  file.album = album;
  file.discNumber = disc;
  file.trackNumber = track;
  file.title = title;
  file.discId = discId;
  if (!discId.empty()) file.discIdTag = "DISCID";
  return file;
}

AudioFile UntaggedFile(const std::string& relative) {
  AudioFile file;
  // The root must be the folder that ExampleLibrary sets, or paths taken relative to it go wrong.
  file.path = std::filesystem::u8path("/music/" + relative);
  return file;
}

MusicLibrary ExampleLibrary(std::vector<AudioFile> files) {
  MusicLibrary library;
  library.folder = "/music";
  // Paths compare folder by folder: another/box comes before another-box, though "-" is the
  // smaller byte.
  std::sort(files.begin(), files.end(), [](const AudioFile& a, const AudioFile& b) { return a.path < b.path; });
  library.files = std::move(files);
  return library;
}

}  // namespace rbtk::testing
