// A CD's identity as each ripper keeps it in its audio files' tags, read by
// the scan from real files (make_disc_id_files) and compared with what
// libdiscid computes from the same TOC; the TOCs themselves; and rips
// without an ID found by their lengths (make_cd_rips).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "audio_file_reader.h"
#include "cue_sheet.h"
#include "disc_toc.h"
#include "example_library.h"
#include "library_match.h"
#include "music_scan.h"
#include "ffmpeg_output.h"
#include "test_folder.h"

namespace rbtk {
namespace {

using testing::ExampleDisc;
using testing::ShellQuoted;
using testing::TestFolder;

// A cue sheet written as lines: "title / performer", then per file
// "name:" and each track "number title / performer @start".
std::vector<std::string> SheetLines(const CueSheet& sheet) {
  std::vector<std::string> lines = {sheet.title + " / " + sheet.performer};
  for (const CueFile& file : sheet.files) {
    lines.push_back(file.name + ":");
    for (const CueTrack& track : file.tracks) {
      lines.push_back(std::to_string(track.number) + " " + track.title + " / " + track.performer + " @" +
                      std::to_string(track.start));
    }
  }
  return lines;
}

// A cue sheet's disc ID, the files that it names and their tracks, however
// a ripper spaces and quotes them; lines that say nothing are passed over.
TEST(DiscIdentity, ACueSheetGivesItsDiscIdItsFilesAndTheirTracks) {
  const CueSheet sheet = ReadCueSheet(
      u8"REM GENRE Pop\r\nREM DISCID 1b031e03\r\nREM DISCID 0BADF00D\r\nPERFORMER \"森 みどり\"\r\n"
      u8"TITLE はじまりの海\r\nFILE \"01 潮風 のうた.flac\" WAVE\r\n"
      u8"  TRACK 01 AUDIO\r\n    TITLE \"潮風 のうた\"\r\n    INDEX 00 00:00:00\r\n    INDEX 01 00:01:74\r\n"
      "  TRACK 02 AUDIO\r\n    PERFORMER Guest\r\n    INDEX 01 61:59:00\r\n"
      "  TRACK 3 AUDIO\r\n    INDEX 01 00:60:00\r\n  TRACK 04 AUDIO\r\n    INDEX 01 1:2\r\n"
      "  TRACK 100 AUDIO\r\n    TITLE lost\r\n    INDEX 01 00:00:00\r\n"
      "FILE 02.wav WAVE\nTITLE stray\nFILE   \nFILE \"unclosed\nFILE\nFILES x\n\tFILE \"03.wv\" WAVE\n"
      "  TRACK 05 AUDIO\n    INDEX 01 00:00:00");
  EXPECT_EQ(sheet.discId, "1B031E03");
  EXPECT_EQ(SheetLines(sheet), (std::vector<std::string>{
                                   u8"はじまりの海 / 森 みどり",
                                   u8"01 潮風 のうた.flac:",
                                   u8"1 潮風 のうた /  @149",
                                   "2  / Guest @278925",
                                   "3  /  @-1",  // 60 seconds are no time
                                   "4  /  @-1",  // nor is a time without frames
                                   "02.wav:",
                                   "03.wv:",
                                   "5  /  @0",
                               }));
  EXPECT_EQ(ReadCueSheet("REM DISCID\nREM DISCID 1B031E0\n").discId, "");
}

// A file holds a whole album where its sheet gives it two tracks and more,
// each starting after the one before and before the file ends.
TEST(DiscIdentity, AnImageIsTwoTracksAndMoreInOrderWithinTheFile) {
  auto image = [](std::vector<std::pair<int, long long>> tracks, long long length) {
    CueFile file{"a.flac", {}};
    for (const auto& [number, start] : tracks) file.tracks.push_back({number, "", "", start});
    return ImageTracksOf(file, length).size();
  };
  EXPECT_EQ(image({{1, 0}, {2, 100}, {3, 200}}, 300), 3u);
  EXPECT_EQ(image({{1, 150}, {2, 300}}, 301), 2u);  // what comes before track 1 is the album's too
  EXPECT_EQ(image({{1, 0}}, 300), 0u);              // one track: a file of its own
  EXPECT_EQ(image({{1, 0}, {2, 300}}, 300), 0u);    // a track past the end: another file's sheet
  EXPECT_EQ(image({{1, 0}, {2, 100}, {3, 100}}, 300), 0u);
  EXPECT_EQ(image({{1, 0}, {3, 100}, {2, 200}}, 300), 0u);
  EXPECT_EQ(image({{1, 0}, {2, -1}}, 300), 0u);  // a track without its start
}

// Damaged TOCs, as a file may carry them: each reader gives a TOC that a
// CD can have, or none, and never reads beyond what it is given (the
// sanitizers' build checks that).
TEST(DiscIdentity, DamagedTocsGivePlausibleTocsOrNone) {
  std::string mcdi = {0, 26, 1, 3};
  for (unsigned start : {0u, 19850u, 39850u}) {
    mcdi += std::string{0, 0x10, static_cast<char>(mcdi.size() / 8 + 1), 0, 0, 0, static_cast<char>(start >> 8),
                        static_cast<char>(start)};
  }
  mcdi += std::string{0, 0x10, static_cast<char>(0xAA), 0, 0, 0, static_cast<char>(59850 >> 8),
                      static_cast<char>(59850 & 0xFF)};
  ASSERT_TRUE(TocOfMcdi(mcdi).has_value());
  const std::string cdtoc = "3+96+4E20+9C40+EA60";
  std::mt19937 random(31);
  auto damaged = [&random](std::string bytes) {
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes && !bytes.empty(); ++i) {
      const std::size_t at = random() % bytes.size();
      switch (random() % 3) {
        case 0: bytes[at] = static_cast<char>(random()); break;
        case 1: bytes.erase(at, 1 + random() % 4); break;
        default: bytes.insert(at, 1, static_cast<char>(random())); break;
      }
    }
    return bytes;
  };
  auto expectPlausible = [](const std::optional<DiscToc>& toc, const std::string& input) {
    if (!toc) return;
    ASSERT_FALSE(toc->starts.empty()) << input;
    ASSERT_LE(toc->starts.size(), 99u) << input;
    for (std::size_t i = 1; i < toc->starts.size(); ++i) ASSERT_LT(toc->starts[i - 1], toc->starts[i]) << input;
    ASSERT_GT(toc->leadOut, toc->starts.back()) << input;
    ASSERT_EQ(CddbIdOf(*toc).size(), 8u) << input;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string text = damaged(cdtoc);
    expectPlausible(TocOfCdtoc(text), text);
    const std::string bytes = damaged(mcdi);
    expectPlausible(TocOfMcdi(bytes), "MCDI");
    expectPlausible(TocOfFlacCuesheet(damaged(std::string(396, '\x80') + bytes)), "CUESHEET");
    ReadCueSheet(damaged(u8"REM DISCID 1B031E03\r\nFILE \"a b.flac\" WAVE\r\n"));
  }
}

class QuietScan : public ScanProgress {
 public:
  bool Scanned(std::size_t, const NativePath&) override { return true; }
};

// Also the cue sheets beside files that carry none.
TEST(DiscIdentity, EveryRippersTagGivesTheDiscsCddbId) {
  TestFolder folder;
  const std::string made = std::string(RBTK_MAKE_DISC_ID_FILES) + " " + ShellQuoted(folder.Native("files").string());
  ASSERT_EQ(std::system(made.c_str()), 0) << made;
  std::ifstream expected(folder.Native("files/expected.txt"));
  int files = 0;
  for (std::string line; std::getline(expected, line); ++files) {
    std::istringstream fields(line);
    std::string name;
    std::string id;
    std::string tag;
    std::getline(fields, name, '\t');
    std::getline(fields, id, '\t');
    std::getline(fields, tag);
    SCOPED_TRACE(name);
    AudioFile file;
    ASSERT_FALSE(ReadAudioFile(folder.Native("files/" + name), file).has_value());
    EXPECT_EQ(file.discId, id);
    EXPECT_EQ(file.discIdTag, tag);
    // The whole CD in one file: the tracks of its CUESHEET block, from the
    // file's start, where the CD's audio starts.
    std::vector<long long> starts;
    for (const CueTrack& track : file.imageTracks) starts.push_back(track.start);
    const std::vector<long long> expectedStarts =
        tag == "FLAC CUESHEET" ? std::vector<long long>{0, 19850, 39850} : std::vector<long long>();
    EXPECT_EQ(starts, expectedStarts);
  }
  EXPECT_EQ(files, 13);

  // The cue sheets beside files without an ID give them the disc's.
  std::ifstream first(folder.Native("files/expected.txt"));
  std::string name;
  std::string id;
  std::getline(first, name, '\t');
  std::getline(first, id, '\t');
  QuietScan progress;
  MusicLibrary library;
  ASSERT_TRUE(ScanMusicFolder(folder.Native("files/cue"), progress, library));
  ASSERT_EQ(library.files.size(), 3u);
  for (const AudioFile& file : library.files) {
    EXPECT_EQ(file.discId, id) << file.path;
    EXPECT_EQ(file.discIdTag, "CUE") << file.path;
  }
}

// A TOC that no CD can have gives no ID: the count of tracks must be that
// of their starts, each after the one before, the lead-out after them all,
// within a CD's length.
TEST(DiscIdentity, ACdtocThatNoCdHasIsNone) {
  const char* const kCases[] = {
      "",
      "0+96",
      "3+96+4E20+9C40",           // no lead-out
      "2+96+4E20+9C40+EA60",      // one start too many
      "3+96+4E20+9C40+9C40",      // the lead-out where a track starts
      "3+96+4E20+4E20+EA60",      // two tracks at one frame
      "3+96+4E20+9C40+FFFFFFFF",  // beyond any CD
      "3+96+4E20+9C40+EA60+",     // an empty number
      "3+96+4E20+9C4G+EA60",      // not hexadecimal
      "3 96 4E20 9C40 EA60",
  };
  for (const char* text : kCases) {
    EXPECT_FALSE(TocOfCdtoc(text).has_value()) << text;
  }
  const std::optional<DiscToc> toc = TocOfCdtoc("3+96+4e20+X9C40+EA60");
  ASSERT_TRUE(toc.has_value());
  EXPECT_EQ(toc->starts, (std::vector<long long>{150, 20000, 40000}));
  EXPECT_EQ(toc->leadOut, 60000);
}

// A lossless rip is its CD by the ID that its lengths make; a lossy one of
// the same lengths by those and its titles together.
TEST(DiscIdentity, RipsWithoutAnIdAreFoundByTheirLengths) {
  TestFolder folder;
  const std::string made = std::string(RBTK_MAKE_CD_RIPS) + " " + ShellQuoted(folder.Native("rips").string());
  ASSERT_EQ(std::system(made.c_str()), 0) << made;
  std::string id;
  std::ifstream(folder.Native("rips/disc_id.txt")) >> id;
  std::remove(folder.Native("rips/disc_id.txt").c_str());
  const std::vector<ListedDisc> discs = {ExampleDisc(u8"盤", id, "", {u8"一の歌", u8"二の歌"})};

  QuietScan progress;
  MusicLibrary library;
  ASSERT_TRUE(ScanMusicFolder(folder.Native("rips"), progress, library));
  ASSERT_EQ(library.files.size(), 4u);
  EXPECT_EQ(library.files[0].cdFrames, 1000);
  EXPECT_EQ(library.files[1].cdFrames, 1500);
  EXPECT_EQ(library.files[2].cdFrames, 0) << "an MP3 file is no CD track's copy";
  const LibraryMatch match = MatchLibrary(discs, library);
  ASSERT_EQ(match.groups.size(), 2u);
  EXPECT_EQ(match.groups[0].discs, std::vector<std::size_t>{0});
  EXPECT_EQ(match.groups[0].matchedBy, DiscMatchedBy::Lengths);
  EXPECT_EQ(match.groups[1].discs, std::vector<std::size_t>{0});
  EXPECT_EQ(match.groups[1].matchedBy, DiscMatchedBy::TitlesAndLengths);
  for (const TrackRow& row : match.rows) {
    ASSERT_EQ(row.files.size(), 2u);
    EXPECT_EQ(row.files[0].matchedBy, TrackMatchedBy::Number) << "the FLAC rip's titles are not the CD's";
    EXPECT_EQ(row.files[1].matchedBy, TrackMatchedBy::NumberAndTitle);
  }
}

}  // namespace
}  // namespace rbtk
