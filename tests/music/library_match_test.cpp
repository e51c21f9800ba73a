// The match of a music library, written as its values, with the discs of a
// data file: how files group into albums, how an album finds its CD, and
// how each track finds its file.
#include "library_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "example_library.h"

namespace rbtk {
namespace {

using testing::ExampleDisc;
using testing::ExampleLibrary;
using testing::TaggedFile;
using testing::UntaggedFile;
using Lines = std::vector<std::string>;

const std::vector<ListedDisc> kDiscs = {
    ExampleDisc(u8"はじまりの海", "5A3C0E12", "5A3C0E12", {u8"潮風のうた", u8"Instrumental", u8"What's \"Blue\"? / Part 1"}),
    ExampleDisc(u8"夜明けの街角", "5A3C0E13", "1234abcd", {u8"街角*ラプソディ", u8"表と裏 <ソロ>"}),
    ExampleDisc(u8"キス", "", "", {u8"100万回のキス", u8"Instrumental"}),
};

const char* RuleName(TrackMatchedBy rule) {
  switch (rule) {
    case TrackMatchedBy::NumberAndTitle: return "number and title";
    case TrackMatchedBy::Number: return "number";
    case TrackMatchedBy::Title: return "title";
    case TrackMatchedBy::OutsideAlbum: return "outside its album";
    case TrackMatchedBy::NumberOnly: break;
  }
  return "number only";
}

// A line per row: "disc.track: file (how), ...", the disc counted from 0 and
// the track from 1, a track of an image after "#"; "-" where none was
// found, "?" after a match that is not confirmed.
Lines RowLines(const LibraryMatch& match, const MusicLibrary& library) {
  Lines lines;
  for (const TrackRow& row : match.rows) {
    std::string line = std::to_string(row.disc) + "." + std::to_string(row.track + 1) + ":";
    if (row.files.empty()) line += " -";
    for (const TrackMatch& found : row.files) {
      line += " " + library.files[found.file].path.lexically_relative(library.folder).u8string() +
              (found.imageTrack ? "#" + std::to_string(*found.imageTrack + 1) : "") + " (" +
              RuleName(found.matchedBy) + ")" + (found.confirmed ? "" : "?");
      const bool outside = found.matchedBy == TrackMatchedBy::OutsideAlbum;
      EXPECT_EQ(found.doubtful(), found.matchedBy == TrackMatchedBy::NumberOnly || outside || found.endsBeforeLyrics);
      EXPECT_EQ(match.groups[found.group].discs.size() == 1, !outside) << line;
      if (!outside) {
        EXPECT_EQ(match.groups[found.group].discs, std::vector<std::size_t>{row.disc}) << line;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

// The group that holds the file at `relative`.
const AlbumGroup& GroupOf(const LibraryMatch& match, const MusicLibrary& library, const std::string& relative) {
  for (const AlbumGroup& group : match.groups) {
    for (std::size_t file : group.files) {
      if (library.files[file].path == std::filesystem::u8path("/music/" + relative)) return group;
    }
  }
  ADD_FAILURE() << "no group holds " << relative;
  return match.groups.front();
}

TEST(LibraryMatch, AnAlbumFindsItsDiscByTitlesAndEachTrackByNumberAndTitle) {
  const MusicLibrary library = ExampleLibrary({
      TaggedFile(u8"はじまりの海/01 潮風のうた.flac", u8"はじまりの海", 1, 1, u8"潮風～のうた"),
      TaggedFile(u8"はじまりの海/02 Instrumental.flac", u8"はじまりの海", 1, 2, u8"INSTRUMENTAL"),
      TaggedFile(u8"はじまりの海/03 What's Blue.flac", u8"はじまりの海", 1, 3, u8"What’s “Blue”? ／ Part 1"),
  });
  const LibraryMatch match = MatchLibrary(kDiscs, library);
  ASSERT_EQ(match.groups.size(), 1u);
  EXPECT_EQ(match.groups[0].discs, std::vector<std::size_t>{0});
  EXPECT_EQ(match.groups[0].matchedBy, DiscMatchedBy::Titles);
  EXPECT_EQ(RowLines(match, library), (Lines{
                                          u8"0.1: はじまりの海/01 潮風のうた.flac (number and title)",
                                          u8"0.2: はじまりの海/02 Instrumental.flac (number and title)",
                                          u8"0.3: はじまりの海/03 What's Blue.flac (number and title)",
                                          "1.1: -",
                                          "1.2: -",
                                          "2.1: -",
                                          "2.2: -",
                                      }));
}

TEST(LibraryMatch, ATrackTakesTheFileOfItsTitleElseOnlyDoubtfullyTheFileOfItsNumber) {
  const MusicLibrary library = ExampleLibrary({
      TaggedFile(u8"a/1.mp3", u8"はじまりの海", 0, 1, u8"潮風のうた"),
      TaggedFile(u8"a/2.mp3", u8"はじまりの海", 0, 7, u8"Instrumental"),
      TaggedFile(u8"a/3.mp3", u8"はじまりの海", 0, 3, u8"Blue (Remix)"),
  });
  EXPECT_EQ(RowLines(MatchLibrary(kDiscs, library), library), (Lines{
                                                                  "0.1: a/1.mp3 (number and title)",
                                                                  "0.2: a/2.mp3 (title)",
                                                                  "0.3: a/3.mp3 (number only)?",
                                                                  "1.1: -",
                                                                  "1.2: -",
                                                                  "2.1: -",
                                                                  "2.2: -",
                                                              }));
}

TEST(LibraryMatch, AFileOfTheRightNumberAndTitleIsKeptForItsOwnTrack) {
  // Track 1 and 2 share a title; the file titled so is track 2's by number,
  // so track 1 gets only the file of its number, doubtful.
  const std::vector<ListedDisc> discs = {ExampleDisc(u8"Theme", "", "", {u8"Theme", u8"Theme", u8"Finale"})};
  const MusicLibrary library = ExampleLibrary({
      TaggedFile(u8"t/1.ogg", u8"Theme", 0, 1, u8"Overture"),
      TaggedFile(u8"t/2.ogg", u8"Theme", 0, 2, u8"Theme"),
      TaggedFile(u8"t/3.ogg", u8"Theme", 0, 3, u8"Finale"),
  });
  EXPECT_EQ(RowLines(MatchLibrary(discs, library), library), (Lines{
                                                                 "0.1: t/1.ogg (number only)?",
                                                                 "0.2: t/2.ogg (number and title)",
                                                                 "0.3: t/3.ogg (number and title)",
                                                             }));
}

TEST(LibraryMatch, FilesWithoutTagsAreAnAlbumOfTheirFolderWithTheirNamesTitlesAndNumbers) {
  const MusicLibrary library = ExampleLibrary({
      UntaggedFile(u8"はじまりの海/01 - 潮風のうた.flac"),
      UntaggedFile(u8"はじまりの海/02. Instrumental.flac"),
      UntaggedFile(u8"はじまりの海/What's Blue Part 1.flac"),  // third by name
      UntaggedFile(u8"夜明けの街角/1-01 街角ラプソディ.m4a"),
      UntaggedFile(u8"夜明けの街角/1-02 表と裏 ソロ.m4a"),
      UntaggedFile(u8"キス/100万回のキス.mp3"),  // a title that begins with a number
      UntaggedFile(u8"キス/Instrumental.mp3"),
  });
  const LibraryMatch match = MatchLibrary(kDiscs, library);
  EXPECT_EQ(RowLines(match, library), (Lines{
                                          u8"0.1: はじまりの海/01 - 潮風のうた.flac (number and title)",
                                          u8"0.2: はじまりの海/02. Instrumental.flac (number and title)",
                                          u8"0.3: はじまりの海/What's Blue Part 1.flac (number and title)",
                                          u8"1.1: 夜明けの街角/1-01 街角ラプソディ.m4a (number and title)",
                                          u8"1.2: 夜明けの街角/1-02 表と裏 ソロ.m4a (number and title)",
                                          u8"2.1: キス/100万回のキス.mp3 (number and title)",
                                          u8"2.2: キス/Instrumental.mp3 (number and title)",
                                      }));
  const AlbumGroup& night = GroupOf(match, library, u8"夜明けの街角/1-01 街角ラプソディ.m4a");
  EXPECT_EQ(night.album, u8"夜明けの街角");
  EXPECT_EQ(night.discNumber, 0);
  EXPECT_EQ(night.folder, std::filesystem::u8path(u8"/music/夜明けの街角"));
}

TEST(LibraryMatch, AFileNameGivesItsLeadingNumberAndTheTitleAfterItsSeparators) {
  const std::vector<ListedDisc> discs = {
      ExampleDisc(u8"名前", "", "", {u8"Alpha", u8"5th Beta", u8"Gamma", u8"Delta", u8"Epsilon"})};
  const MusicLibrary library = ExampleLibrary({
      UntaggedFile(u8"名前/01 - Alpha.flac"),
      UntaggedFile(u8"名前/02-5th Beta.flac"),  // not disc 2, track 5
      UntaggedFile(u8"名前/1-03 Gamma.flac"),
      UntaggedFile(u8"名前/04_Delta.flac"),
      UntaggedFile(u8"名前/Epsilon.flac"),  // fifth by name
  });
  EXPECT_EQ(RowLines(MatchLibrary(discs, library), library), (Lines{
                                                                 u8"0.1: 名前/01 - Alpha.flac (number and title)",
                                                                 u8"0.2: 名前/02-5th Beta.flac (number and title)",
                                                                 u8"0.3: 名前/1-03 Gamma.flac (number and title)",
                                                                 u8"0.4: 名前/04_Delta.flac (number and title)",
                                                                 u8"0.5: 名前/Epsilon.flac (number and title)",
                                                             }));
}

// The disc decided by its ID, the CD's own numbers decide its tracks.
TEST(LibraryMatch, TheDiscIdDecidesWhateverTheTitlesSay) {
  const MusicLibrary library = ExampleLibrary({
      // The CD-Words ID of the first CD on one file of an album of other titles.
      TaggedFile(u8"remaster/1.flac", u8"Hajimari (Remaster)", 0, 1, u8"Track 1"),
      TaggedFile(u8"remaster/2.flac", u8"Hajimari (Remaster)", 0, 2, u8"Track 2", "5A3C0E12"),
      // The second CD's DSMP ID ("1234abcd" in the data file) on an album
      // titled as the first CD.
      TaggedFile(u8"twin/1.flac", u8"はじまりの海", 0, 1, u8"潮風のうた", "1234ABCD"),
      TaggedFile(u8"twin/2.flac", u8"はじまりの海", 0, 2, u8"Instrumental", "1234ABCD"),
      // An ID of no CD: the titles decide.
      TaggedFile(u8"unknown id/1.flac", u8"夜明けの街角", 0, 1, u8"街角ラプソディ", "0BADF00D"),
      TaggedFile(u8"unknown id/2.flac", u8"夜明けの街角", 0, 2, u8"表と裏（ソロ）", "0BADF00D"),
  });
  const LibraryMatch match = MatchLibrary(kDiscs, library);
  EXPECT_EQ(RowLines(match, library), (Lines{
                                          "0.1: remaster/1.flac (number)",
                                          "0.2: remaster/2.flac (number)",
                                          "0.3: -",
                                          "1.1: twin/1.flac (number) unknown id/1.flac (number and title)",
                                          "1.2: twin/2.flac (number) unknown id/2.flac (number and title)",
                                          "2.1: -",
                                          "2.2: -",
                                      }));
  EXPECT_EQ(GroupOf(match, library, "remaster/1.flac").matchedBy, DiscMatchedBy::DiscId);
  EXPECT_EQ(GroupOf(match, library, "twin/1.flac").matchedBy, DiscMatchedBy::DiscId);
  EXPECT_EQ(GroupOf(match, library, "unknown id/1.flac").matchedBy, DiscMatchedBy::Titles);
}

// A file of `frames` CD frames (0: a lossy one) and `milliseconds`.
AudioFile Timed(AudioFile file, long long frames, long long milliseconds) {
  file.cdFrames = frames;
  file.milliseconds = milliseconds;
  return file;
}

// A lossless copy of a CD is that CD by the ID of the TOC that its lengths
// make, whatever its tags say; lossy files as many and as long as a CD's
// tracks are that CD where most of their titles are its own too.
TEST(LibraryMatch, TheLengthsOfAnAlbumFindItsDisc) {
  // Tracks from frames 150, 20000 and 40000, the lead-out at 60000: the ID
  // that libdiscid gives (DiscIdentity's test) is 1B031E03, 798 s.
  const std::vector<ListedDisc> discs = {
      ExampleDisc(u8"長さの盤", "1B031E03", "", {u8"一の歌", u8"二の歌", u8"三の歌"}),
  };
  const MusicLibrary library = ExampleLibrary({
      Timed(TaggedFile(u8"rip/1.flac", u8"Unknown Album", 0, 1, u8"Track 1"), 19850, 264666),
      Timed(TaggedFile(u8"rip/2.flac", u8"Unknown Album", 0, 2, u8"Track 2"), 20000, 266666),
      Timed(TaggedFile(u8"rip/3.flac", u8"Unknown Album", 0, 3, u8"Track 3"), 20000, 266666),
      // One file lossy: no TOC, and the titles disagree.
      Timed(TaggedFile(u8"mixed/1.flac", u8"Unknown Album", 0, 1, u8"Track 1"), 19850, 264666),
      Timed(TaggedFile(u8"mixed/2.mp3", u8"Unknown Album", 0, 2, u8"Track 2"), 0, 266700),
      Timed(TaggedFile(u8"mixed/3.flac", u8"Unknown Album", 0, 3, u8"Track 3"), 20000, 266666),
      // Lossy, near the CD's length (798.5 s), its titles the CD's.
      Timed(TaggedFile(u8"best/1.mp3", u8"Best", 0, 1, u8"一の歌"), 0, 265000),
      Timed(TaggedFile(u8"best/2.mp3", u8"Best", 0, 2, u8"二の歌"), 0, 266000),
      Timed(TaggedFile(u8"best/3.mp3", u8"Best", 0, 3, u8"三の歌"), 0, 267500),
      // The same titles, 5.5 s longer than the CD: another version.
      Timed(TaggedFile(u8"live/1.mp3", u8"Live", 0, 1, u8"一の歌"), 0, 270000),
      Timed(TaggedFile(u8"live/2.mp3", u8"Live", 0, 2, u8"二の歌"), 0, 266000),
      Timed(TaggedFile(u8"live/3.mp3", u8"Live", 0, 3, u8"三の歌"), 0, 267500),
  });
  const LibraryMatch match = MatchLibrary(discs, library);
  EXPECT_EQ(RowLines(match, library), (Lines{
                                          "0.1: best/1.mp3 (number and title) rip/1.flac (number)",
                                          "0.2: best/2.mp3 (number and title) rip/2.flac (number)",
                                          "0.3: best/3.mp3 (number and title) rip/3.flac (number)",
                                      }));
  EXPECT_EQ(GroupOf(match, library, "rip/1.flac").matchedBy, DiscMatchedBy::Lengths);
  EXPECT_EQ(GroupOf(match, library, "best/1.mp3").matchedBy, DiscMatchedBy::TitlesAndLengths);
  EXPECT_TRUE(GroupOf(match, library, "mixed/1.flac").discs.empty());
  EXPECT_TRUE(GroupOf(match, library, "live/1.mp3").discs.empty());
}

// An album in one file with its cue sheet (an image) is an album of its
// own, each track of the sheet a file: a lossless one is found by the TOC
// of its tracks' starts and its length, a lossy one by its titles; each
// track is as long as up to the next one's start, the last up to the end.
TEST(LibraryMatch, EachTrackOfAnImageServesATrack) {
  // The CDs of DiscIdentity's test, with libdiscid's IDs: tracks from
  // frames 150, 20000 and 40000, the lead-out at 60000; and the same with
  // 150 frames of hidden audio before track 1.
  std::vector<ListedDisc> discs = {
      ExampleDisc(u8"長さの盤", "1B031E03", "", {u8"一の歌", u8"二の歌", u8"三の歌"}),
      ExampleDisc(u8"隠しの盤", "21031E03", "", {u8"壱", u8"弐", u8"参"}),
  };
  discs[0].tracks[1].lastLineStart = 267000;  // after the second track's end, 266.7 s
  // An image whose tracks start `before` frames into it, one after another.
  auto image = [](AudioFile file, const std::vector<std::string>& titles, long long before, bool lossless) {
    for (std::size_t t = 0; t < titles.size(); ++t) {
      const long long start = t == 0 ? before : before + 19850 + 20000 * static_cast<long long>(t - 1);
      file.imageTracks.push_back({static_cast<int>(t + 1), titles[t], "", start});
    }
    const long long frames = before + 19850 + 20000 * static_cast<long long>(titles.size() - 1);
    file.cdFrames = lossless ? frames : 0;
    file.milliseconds = frames * 1000 / 75;
    return file;
  };
  const MusicLibrary library = ExampleLibrary({
      image(UntaggedFile(u8"image/CD.flac"), {"", "", ""}, 0, true),
      image(TaggedFile(u8"image/best.mp3", u8"Best", 0, 0, u8"Best"), {u8"一の歌", u8"二の歌", u8"三の歌"}, 0, false),
      image(UntaggedFile(u8"image/hidden.flac"), {"", "", ""}, 150, true),
  });
  const LibraryMatch match = MatchLibrary(discs, library);
  EXPECT_EQ(RowLines(match, library), (Lines{
                                          "0.1: image/CD.flac#1 (number) image/best.mp3#1 (number and title)",
                                          "0.2: image/CD.flac#2 (number)? image/best.mp3#2 (number and title)?",
                                          "0.3: image/CD.flac#3 (number) image/best.mp3#3 (number and title)",
                                          "1.1: image/hidden.flac#1 (number)",
                                          "1.2: image/hidden.flac#2 (number)",
                                          "1.3: image/hidden.flac#3 (number)",
                                      }));
  EXPECT_EQ(GroupOf(match, library, "image/CD.flac").matchedBy, DiscMatchedBy::Lengths);
  EXPECT_EQ(GroupOf(match, library, "image/CD.flac").album, "CD");
  EXPECT_EQ(GroupOf(match, library, "image/best.mp3").matchedBy, DiscMatchedBy::TitlesAndLengths);
}

// A file that ends before its track's last lyric line starts is another
// version (a radio edit, a file cut short): doubtful, however it was found.
TEST(LibraryMatch, AFileThatEndsBeforeTheLastLyricLineIsDoubtful) {
  std::vector<ListedDisc> discs = kDiscs;
  discs[1].tracks[0].lastLineStart = 180000;
  discs[1].tracks[1].lastLineStart = 180000;
  auto timed = [](AudioFile file, long long milliseconds) {
    file.milliseconds = milliseconds;
    return file;
  };
  const MusicLibrary library = ExampleLibrary({
      timed(TaggedFile(u8"夜明けの街角/01.mp3", u8"夜明けの街角", 1, 1, u8"街角*ラプソディ"), 179000),
      timed(TaggedFile(u8"夜明けの街角/02.mp3", u8"夜明けの街角", 1, 2, u8"表と裏 <ソロ>"), 181000),
  });
  const LibraryMatch match = MatchLibrary(discs, library);
  EXPECT_EQ(RowLines(match, library)[3], u8"1.1: 夜明けの街角/01.mp3 (number and title)?");
  EXPECT_EQ(RowLines(match, library)[4], u8"1.2: 夜明けの街角/02.mp3 (number and title)");
  EXPECT_TRUE(match.rows[3].files[0].endsBeforeLyrics);
}

// A best-of or a folder of singles serves no disc; its files whose title
// and artist are a track's are shown on that track's row, doubtful, with
// the other discs that have such a track.
TEST(LibraryMatch, SongsOutsideTheirAlbumsAreFoundByTitleAndArtist) {
  std::vector<ListedDisc> discs = kDiscs;
  discs[0].artist = u8"星野みなと";
  discs[1].artist = u8"星野みなと";
  discs[2].artist = u8"星野みなと";
  auto by = [](AudioFile file, const std::string& artist) {
    file.artist = artist;
    return file;
  };
  const MusicLibrary library = ExampleLibrary({
      by(TaggedFile(u8"Best/01.mp3", u8"ベスト", 0, 1, u8"表と裏 <ソロ>"), u8"ホシノ　ミナト"),
      by(TaggedFile(u8"Best/02.mp3", u8"ベスト", 0, 2, u8"潮風のうた"), u8"星野 みなと"),
      by(TaggedFile(u8"Best/03.mp3", u8"ベスト", 0, 3, u8"Instrumental"), u8"星野みなと"),
      // Another singer's song of the same title.
      by(TaggedFile(u8"Other/01.mp3", u8"Covers", 0, 1, u8"潮風のうた"), u8"ゆかいな仲間"),
  });
  const LibraryMatch match = MatchLibrary(discs, library);
  const Lines rows = RowLines(match, library);
  EXPECT_EQ(rows[0], u8"0.1: Best/02.mp3 (outside its album)?");
  EXPECT_EQ(rows[1], u8"0.2: Best/03.mp3 (outside its album)?");
  EXPECT_EQ(rows[4], u8"1.2: -") << "the artist is not the disc's";
  EXPECT_EQ(match.rows[1].files[0].otherDiscs, std::vector<std::size_t>{2}) << u8"キス has an Instrumental too";
  EXPECT_TRUE(match.rows[0].files[0].otherDiscs.empty());
}

TEST(LibraryMatch, AnAlbumKeptTwiceServesItsDiscTwice) {
  const MusicLibrary library = ExampleLibrary({
      TaggedFile(u8"MP3/夜明けの街角/01.mp3", u8"夜明けの街角", 1, 1, u8"街角*ラプソディ"),
      TaggedFile(u8"MP3/夜明けの街角/02.mp3", u8"夜明けの街角", 1, 2, u8"表と裏 <ソロ>"),
      TaggedFile(u8"FLAC/夜明けの街角/01.flac", u8"夜明けの街角", 1, 1, u8"街角*ラプソディ"),
      TaggedFile(u8"FLAC/夜明けの街角/02.flac", u8"夜明けの街角", 1, 2, u8"表と裏 <ソロ>"),
  });
  const LibraryMatch match = MatchLibrary(kDiscs, library);
  ASSERT_EQ(match.groups.size(), 2u);
  const Lines rows = RowLines(match, library);
  EXPECT_EQ(rows[3], u8"1.1: FLAC/夜明けの街角/01.flac (number and title) MP3/夜明けの街角/01.mp3 (number and title)");
  EXPECT_EQ(rows[4], u8"1.2: FLAC/夜明けの街角/02.flac (number and title) MP3/夜明けの街角/02.mp3 (number and title)");
}

TEST(LibraryMatch, AnAlbumThatMatchesTwoDiscsServesNeither) {
  const MusicLibrary byIds = ExampleLibrary({
      TaggedFile(u8"both/1.flac", u8"Mix", 0, 1, u8"潮風のうた", "5A3C0E12"),
      TaggedFile(u8"both/2.flac", u8"Mix", 0, 2, u8"街角*ラプソディ", "5A3C0E13"),
  });
  const LibraryMatch byId = MatchLibrary(kDiscs, byIds);
  ASSERT_EQ(byId.groups.size(), 1u);
  EXPECT_EQ(byId.groups[0].discs, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(byId.groups[0].matchedBy, DiscMatchedBy::DiscId);
  for (const TrackRow& row : byId.rows) EXPECT_TRUE(row.files.empty());

  // One CD listed twice, in two data files.
  const std::vector<ListedDisc> twice = {ExampleDisc(u8"Best", "", "", {u8"A", u8"B"}),
                                         ExampleDisc(u8"Best", "", "", {u8"A", u8"B"})};
  const MusicLibrary byTitles = ExampleLibrary({
      TaggedFile(u8"best/1.flac", u8"Best", 0, 1, u8"A"),
      TaggedFile(u8"best/2.flac", u8"Best", 0, 2, u8"B"),
  });
  const LibraryMatch byTitle = MatchLibrary(twice, byTitles);
  EXPECT_EQ(byTitle.groups[0].discs, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(RowLines(byTitle, byTitles), (Lines{"0.1: -", "0.2: -", "1.1: -", "1.2: -"}));
}

TEST(LibraryMatch, AnAlbumTitleMatchesOnlyWhenMoreThanHalfOfItsFilesTitlesAgree) {
  struct Case {
    std::vector<const char*> titles;
    bool matches;
  };
  const Case cases[] = {
      {{u8"潮風のうた", u8"Bonus"}, false},
      {{u8"潮風のうた", u8"Instrumental", u8"Bonus"}, true},
      {{u8"潮風のうた", u8"Instrumental", u8"Bonus 1", u8"Bonus 2"}, false},
      {{u8"潮風のうた", u8"Instrumental", u8"What's Blue Part 1", u8"Bonus"}, true},
      {{u8"潮風のうた", u8"潮風のうた", u8"潮風のうた"}, true},  // agreeing with any track
      {{u8"", u8"", u8"潮風のうた"}, false},  // an empty title agrees with none
  };
  for (const Case& c : cases) {
    std::vector<AudioFile> files;
    for (std::size_t i = 0; i < c.titles.size(); ++i) {
      files.push_back(TaggedFile("a/" + std::to_string(i + 1) + ".flac", u8"はじまりの海", 0,
                                 static_cast<int>(i + 1), c.titles[i]));
    }
    const LibraryMatch match = MatchLibrary(kDiscs, ExampleLibrary(files));
    EXPECT_EQ(match.groups[0].discs.size(), c.matches ? 1u : 0u) << c.titles.size() << " files";
  }
}

TEST(LibraryMatch, FilesGroupByFolderAlbumAndDiscNumberInTrackOrder) {
  const MusicLibrary library = ExampleLibrary({
      TaggedFile("box/a.flac", u8"はじまりの海", 2, 2, "x"),
      TaggedFile("box/b.flac", u8"はじまりの海", 2, 1, "x"),
      TaggedFile("box/c.flac", u8"はじまりの海", 1, 1, "x"),
      TaggedFile("box/d.flac", u8"夜明けの街角", 0, 1, "x"),
      UntaggedFile("box/e.flac"),
      TaggedFile("box/f.flac", "", 0, 0, u8"潮風のうた"),  // no album: the folder's
      TaggedFile("another/a.flac", u8"はじまりの海", 2, 1, "x"),
      // Folders in the order of paths, not of their names' bytes ("-" before "/").
      TaggedFile("another-box/a.flac", "", 0, 0, "x"),
      TaggedFile("another/box/a.flac", "", 0, 0, "x"),
  });
  const LibraryMatch match = MatchLibrary(kDiscs, library);
  Lines groups;
  for (const AlbumGroup& group : match.groups) {
    std::string line = group.folder.lexically_relative(library.folder).u8string() + " " + group.album + " " +
                       std::to_string(group.discNumber) + ":";
    for (std::size_t file : group.files) line += " " + library.files[file].path.filename().u8string();
    groups.push_back(line);
  }
  EXPECT_EQ(groups, (Lines{
                        u8"another はじまりの海 2: a.flac",
                        "another/box box 0: a.flac",
                        "another-box another-box 0: a.flac",
                        "box box 0: e.flac f.flac",
                        u8"box はじまりの海 1: c.flac",
                        u8"box はじまりの海 2: b.flac a.flac",
                        u8"box 夜明けの街角 0: d.flac",
                    }));
}

}  // namespace
}  // namespace rbtk
