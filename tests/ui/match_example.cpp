/*
 * Builds a disc of four tracks, a library of four audio files and the match between them by hand,
 * then lets MatchTable and UnservedAlbums derive the table and the album notes from these. Groups
 * and rows refer to files, discs and tracks by their index, so the order in which the vectors are
 * filled is part of the data.
 */
#include "match_example.h"

namespace rbtk::test {

MatchExample MakeMatchExample() {
  MatchExample example;
  ListedDisc disc;
  disc.disc = {"PN01", "ぺのらとの歌", "1A2B3C4D", "1A2B3C4D", "ぺのらと"};
  disc.title = u8"ぺのらとの歌";
  const char* titles[] = {"はじまりの朝", "カフェの午後", "夜の川", "さよならの歌"};
  const char* titlesUtf8[] = {u8"はじまりの朝", u8"カフェの午後", u8"夜の川", u8"さよならの歌"};
  for (int n = 1; n <= 4; ++n) {
    disc.tracks.push_back({{std::to_string(n), titles[n - 1], "", ""}, n, titlesUtf8[n - 1], true});
  }
  example.discs = {disc};
  MusicLibrary& library = example.library;
  library.folder = L"C:\\Music";
  const wchar_t* names[] = {L"01 - はじまりの朝.flac", L"02 - カフェの午後♡.flac", L"03 - Track 3.flac"};
  auto file = [](const NativePath& path, const std::string& album, const std::string& title, int track) {
    AudioFile made;
    made.path = path;
    made.album = album;
    made.title = title;
    made.discNumber = 1;
    made.trackNumber = track;
    return made;
  };
  for (int n = 1; n <= 3; ++n) {
    library.files.push_back(file(library.folder / L"ぺのらと Café\\Disc 1" / names[n - 1], u8"ぺのらとの歌",
                                 titlesUtf8[n - 1], n));
  }
  // Replaces the title set in the loop, so that this file agrees with its track in number alone,
  // as its NumberOnly row below says.
  library.files[2].title = "Track 3";
  library.files.push_back(file(library.folder / L"Other Album\\01.flac", "Other Album", "One", 1));
  LibraryMatch& match = example.match;
  match.groups = {
      {library.folder / L"ぺのらと Café\\Disc 1", u8"ぺのらとの歌", 1, {0, 1, 2}, {0}, DiscMatchedBy::Titles, {}},
      {library.folder / L"Other Album", "Other Album", 1, {3}, {}, DiscMatchedBy::Titles, {}},
  };
  // The file `file` of the first group, found by `rule`.
  auto found = [](std::size_t file, TrackMatchedBy rule) {
    TrackMatch match;
    match.file = file;
    match.matchedBy = rule;
    // matchedBy is set before doubtful() is asked, so a doubtful match starts unconfirmed.
    match.confirmed = !match.doubtful();
    return match;
  };
  // Tracks count from zero here. The order must agree with kDoubtfulRow (2) and kNotFoundRow (3).
  match.rows = {
      {0, 0, {found(0, TrackMatchedBy::NumberAndTitle)}},
      {0, 1, {found(1, TrackMatchedBy::NumberAndTitle)}},
      {0, 2, {found(2, TrackMatchedBy::NumberOnly)}},
      {0, 3, {}},
  };
  example.table = MatchTable(example.discs, library, match);
  example.albums = UnservedAlbums(example.discs, library, match);
  return example;
}

}  // namespace rbtk::test
