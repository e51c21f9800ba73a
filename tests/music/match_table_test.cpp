// The match as the user reads it: the rows of the window's list and of
// rbtk-generate's table, and the notes on the albums that serve no CD. The
// plain literals here are Shift-JIS, as the table's texts are.
#include "match_table.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "example_library.h"

namespace rbtk {
namespace {

using testing::ExampleDisc;
using testing::ExampleLibrary;
using testing::TaggedFile;

// Two CDs, with the data file's Shift-JIS texts as well.
std::vector<ListedDisc> Discs() {
  std::vector<ListedDisc> discs = {
      ExampleDisc(u8"はじまりの海", "5A3C0E12", "5A3C0E12", {u8"潮風のうた", u8"Instrumental", u8"Blue"}),
      ExampleDisc(u8"夜明けの街角", "5A3C0E13", "5A3C0E13", {u8"街角*ラプソディ"}),
  };
  // The table's texts are compared with plain literals, so each name also needs its Shift-JIS
  // spelling beside the UTF-8 one given to ExampleDisc.
  discs[0].disc.title = "はじまりの海";
  discs[0].tracks[0].track.title = "潮風のうた";
  discs[0].tracks[1].track.title = "Instrumental";
  discs[0].tracks[2].track.title = "Blue";
  discs[1].disc.title = "夜明けの街角";
  discs[1].tracks[0].track.title = "街角*ラプソディ";
  return discs;
}

TEST(MatchTable, ARowForEveryFileFoundAndForEveryTrackWithNone) {
  const std::vector<ListedDisc> discs = Discs();
  // Each file leads to another reason. The first agrees in number and title, the second has number
  // 9 but the right title, the third number 3 but the wrong title, which makes it doubtful. The
  // last has a foreign album name and is tied to the CD by its disc ID, so the first track gets
  // two files.
  const MusicLibrary library = ExampleLibrary({
      TaggedFile(u8"flac/はじまりの海/1.flac", u8"はじまりの海", 0, 1, u8"潮風のうた"),
      TaggedFile(u8"flac/はじまりの海/2.flac", u8"はじまりの海", 0, 9, u8"Instrumental"),
      TaggedFile(u8"flac/はじまりの海/3.flac", u8"はじまりの海", 0, 3, u8"Aoi"),
      TaggedFile(u8"mp3/01.mp3", u8"Hajimari", 0, 1, u8"Shiokaze", "5A3C0E12"),
  });
  const LibraryMatch match = MatchLibrary(discs, library);
  const std::vector<MatchTableRow> table = MatchTable(discs, library, match);
  // The summary counts tracks, not files: the first track's two files count once, so 2 + 1 + 1
  // makes the four tracks of both CDs, though the table has five rows.
  EXPECT_EQ(MatchSummary(match), "見つかった曲：2 曲　要確認の曲：1 曲　見つからない曲：1 曲");

  struct Expected {
    const char* track;
    const char* title;
    const char* file;  // UTF-8
    const char* reason;
    // Counts tracks through all the discs, so both files of the first track share row 0 and the
    // second CD's track is row 3; `match` counts the files within one track.
    std::size_t row;
    std::size_t match;
    bool doubtful;
  };
  const Expected expected[] = {
      {"01", "潮風のうた", u8"flac/はじまりの海/1.flac", "アルバム名が一致：曲番号と曲名", 0, 0, false},
      {"01", "潮風のうた", u8"mp3/01.mp3", "ディスクIDが一致（DISCID）：曲番号", 0, 1, false},
      {"02", "Instrumental", u8"flac/はじまりの海/2.flac", "アルバム名が一致：曲名のみ", 1, 0, false},
      {"03", "Blue", u8"flac/はじまりの海/3.flac", "アルバム名が一致：曲番号のみ（要確認）", 2, 0, true},
      {"01", "街角*ラプソディ", "", "見つかりません", 3, 0, false},
  };
  ASSERT_EQ(table.size(), std::size(expected));
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const MatchTableRow& row = table[i];
    const Expected& want = expected[i];
    EXPECT_EQ(row.disc, i < 4 ? "はじまりの海" : "夜明けの街角");
    EXPECT_EQ(row.track, want.track);
    EXPECT_EQ(row.title, want.title);
    EXPECT_EQ(row.file, std::filesystem::u8path(want.file));
    EXPECT_EQ(row.reason, want.reason);
    EXPECT_EQ(row.row, want.row);
    EXPECT_EQ(row.found, *want.file != '\0');
    // A row without a file has no match to point at, so its index is left unchecked.
    if (row.found) {
      EXPECT_EQ(row.match, want.match);
    }
    EXPECT_EQ(row.doubtful, want.doubtful);
  }
}

// Where lyrics go into the tags too, each file's reason also says which tag,
// or why none: lyrics of another program's that stay, a format without one.
TEST(MatchTable, TheReasonSaysWhichTagARunWrites) {
  const std::vector<ListedDisc> discs = Discs();
  MusicLibrary library = ExampleLibrary({
      TaggedFile(u8"flac/はじまりの海/1.flac", u8"はじまりの海", 0, 1, u8"潮風のうた"),
      TaggedFile(u8"flac/はじまりの海/2.wav", u8"はじまりの海", 0, 2, u8"Instrumental"),
      TaggedFile(u8"flac/はじまりの海/3.mp3", u8"はじまりの海", 0, 3, u8"Blue"),
  });
  library.files[0].lyrics = AudioFile::Lyrics::Others;
  library.files[2].id3v2Version = 3;
  const LibraryMatch match = MatchLibrary(discs, library);
  // Only the first file's ending depends on replaceOthers; the other three rows must read the same
  // in both cases.
  const struct {
    bool replaceOthers;
    const char* first;
  } kCases[] = {
      {false, "タグ：ほかのプログラムが書いた歌詞があるので書き込みません"},
      {true, "タグ：LYRICS"},
  };
  for (const auto& test : kCases) {
    LyricsTagOptions tags;
    tags.replaceOthers = test.replaceOthers;
    const std::vector<MatchTableRow> table = MatchTable(discs, library, match, &tags);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].reason, std::string("アルバム名が一致：曲番号と曲名／") + test.first);
    EXPECT_EQ(table[1].reason, "アルバム名が一致：曲番号と曲名／この形式の音楽ファイルのタグには書き込みません");
    EXPECT_EQ(table[2].reason, "アルバム名が一致：曲番号と曲名／タグ：USLT（ID3v2.3、UTF-16）");
    EXPECT_EQ(table[3].reason, "見つかりません");
  }
}

// A song outside its album names the other discs that have its title, and
// a file shorter than its lyrics says so, each after its reason.
TEST(MatchTable, DoubtfulRowsSayWhy) {
  std::vector<ListedDisc> discs = Discs();
  // The copy carries the same three titles, so the song outside its album fits two CDs. It also
  // adds three rows: 3 + 1 + 3 makes the 7 below.
  discs.push_back(discs[0]);
  discs[2].disc.title = "はじまりの海（再発売）";
  for (ListedDisc& disc : discs) disc.artist = u8"星野みなと";
  // One second past the end of the file that gets 59000 below, which makes the row doubtful
  // although album, number and title agree.
  discs[1].tracks[0].lastLineStart = 60000;
  MusicLibrary library = ExampleLibrary({
      TaggedFile(u8"best/1.mp3", u8"Best", 0, 1, u8"潮風のうた"),
      TaggedFile(u8"夜明けの街角/1.mp3", u8"夜明けの街角", 0, 1, u8"街角*ラプソディ"),
  });
  // No CD has the album Best, so title and artist together tie this file to a track.
  library.files[0].artist = u8"星野みなと";
  library.files[1].milliseconds = 59000;
  const std::vector<MatchTableRow> table = MatchTable(discs, library, MatchLibrary(discs, library));
  ASSERT_EQ(table.size(), 7u);
  EXPECT_EQ(table[0].reason, "アルバムの外で曲名とアーティストが一致（要確認）、ほかのＣＤ（はじまりの海（再発売））にも同じ曲");
  EXPECT_TRUE(table[0].doubtful);
  EXPECT_EQ(table[3].reason, "アルバム名が一致：曲番号と曲名、最後の歌詞が音楽ファイルの終わりより後（要確認）");
  EXPECT_TRUE(table[3].doubtful);
}

TEST(MatchTable, TheAlbumsThatServeNoDiscWithWhy) {
  const std::vector<ListedDisc> discs = Discs();
  // The files under mix carry the IDs of both CDs, so their album fits neither alone. The folder
  // はじまりの海 serves its CD and gets no note.
  const MusicLibrary library = ExampleLibrary({
      TaggedFile(u8"z/others/1.flac", u8"Other Album", 0, 1, u8"Other"),
      TaggedFile(u8"はじまりの海/1.flac", u8"はじまりの海", 0, 1, u8"潮風のうた"),
      TaggedFile(u8"mix/1.flac", u8"Mix", 0, 1, u8"A", "5A3C0E13"),
      TaggedFile(u8"mix/2.flac", u8"Mix", 0, 2, u8"B", "5A3C0E12"),
  });
  const std::vector<PathNote> notes = UnservedAlbums(discs, library, MatchLibrary(discs, library));
  ASSERT_EQ(notes.size(), 2u);
  // The notes come by path, not in the order given above, where z/others is first. Inside the note
  // the CDs stand in the order of `discs`, though mix/1.flac has the second one's ID.
  EXPECT_EQ(notes[0].path, std::filesystem::u8path("mix"));
  EXPECT_EQ(notes[0].note, "複数のＣＤ（はじまりの海、夜明けの街角）と一致するため使いません");
  EXPECT_EQ(notes[1].path, std::filesystem::u8path("z/others"));
  EXPECT_EQ(notes[1].note, "どのＣＤとも一致しません");
}

}  // namespace
}  // namespace rbtk
