/*
 * Plays discs into a DSMPWriter, through PlayExampleDisc or by calling BeginDisc, BeginTrack,
 * AddCue and Finish in that order, and compares the files left in a temporary folder with the
 * expected text. A disc gives one playlist, and each of its tracks a lyric file that the playlist
 * entry names. Files that already exist are merged key by key, not replaced, which is why the
 * tests need fresh folders and why several of them look at what survives.
 */
#include "dsmp_writer.h"

#include <gtest/gtest.h>

#include "engine_error.h"
#include "example_disc.h"
#include "test_folder.h"

namespace rbtk {
namespace {

using testing::ExampleDisc;
using testing::ExampleOptions;
using testing::PlayExampleDisc;

// A cue writes its text at its start time and an empty entry at its end time. Where the next cue
// starts at that same time, its text fills the entry, so only the last end, 00:28:900, stays
// empty.
constexpr const char kFirstLyrics[] =
    "[Spec]\r\nTitle=Morning Song\r\nArtist=Sample Artist\r\nPresenter=Data Team\r\nComment=\r\n"
    "[Text]\r\n00:12:340=はじめの一行\r\n00:15:670=つぎの一行\r\n00:28:900=\r\n";
// The pause between the two cues leaves the empty entry at 00:09:800, which clears the first line
// until the next one starts at 01:01:230.
constexpr const char kSecondLyrics[] =
    "[Spec]\r\nTitle=Rain?\r\nArtist=Sample Artist\r\nPresenter=Data Team\r\nComment=piano\r\n"
    "[Text]\r\n00:05:000=雨の一行\r\n00:09:800=\r\n01:01:230=おわりの一行\r\n01:06:000=\r\n";

class DSMPWriterTest : public ::testing::Test {
 protected:
  // The defaults give names such as AB01\TRACK01.lyr: a folder for each disc, then the prefix and
  // the track number.
  void SetUp() override {
    options.outputFolder = folder.Path();
    options.perDiscFolders = true;
    options.serialNames = true;
    options.prefix = "TRACK";
  }

  testing::TestFolder folder;
  TrackFileOptions options;
};

// The title names the file only when discs have folders and serial names are off; without folders,
// both settings give the disc key and the track number. In a file name the "?" becomes its
// full-width form, since Windows forbids it there, while the Title entry keeps it. A path with a
// space is quoted in the playlist.
TEST_F(DSMPWriterTest, WritesTheWorkedExampleInEveryNamingMode) {
  const struct {
    bool perDiscFolder;
    bool serial;
    const char* firstFile;
    const char* secondFile;
    const char* firstEntry;
  } cases[] = {
      {true, true, "AB01\\TRACK01.lyr", "AB01\\TRACK02.lyr", "AB01\\TRACK01.lyr"},
      {true, false, "AB01\\Morning Song.lyr", "AB01\\Rain？.lyr", "\"AB01\\Morning Song.lyr\""},
      {false, true, "AB01_01.lyr", "AB01_02.lyr", "AB01_01.lyr"},
      {false, false, "AB01_01.lyr", "AB01_02.lyr", "AB01_01.lyr"},
  };
  for (const auto& example : cases) {
    // A new folder for each mode, because files left from the mode before would be merged into.
    testing::TestFolder output;
    options.outputFolder = output.Path();
    options.perDiscFolders = example.perDiscFolder;
    options.serialNames = example.serial;
    DSMPWriter writer(options);
    ASSERT_TRUE(PlayExampleDisc(writer));
    SCOPED_TRACE(example.firstFile);
    std::string playlist = output.Read("AB01.plst");
    std::string expected = "[DSMP]\r\nVersion=1.0\r\nLyricsDir=" + output.Path() +
                           "\r\n[PlayList]\r\nTitle=First Album\r\nCD=0A1B2C3D\r\nTracks=2\r\n"
                           "1=0A1B2C3D:TRACK01.CDA,\"Morning Song\",\"Sample Artist\"," +
                           example.firstEntry + ",0\r\n2=0A1B2C3D:TRACK02.CDA,Rain?,\"Sample Artist\"," +
                           example.secondFile + ",0\r\n";
    EXPECT_EQ(playlist, expected);
    EXPECT_EQ(output.Read(example.firstFile), kFirstLyrics);
    EXPECT_EQ(output.Read(example.secondFile), kSecondLyrics);
    // The playlist and two lyric files.
    EXPECT_EQ(writer.FilesWritten(), 3u);
  }
}

// Playlist entries are built on the disc ID, so without one the CD line and the entries are
// missing and Tracks is 0. The lyric files do not depend on it and come out the same.
TEST_F(DSMPWriterTest, ADiscWithoutIdHasNoEntriesButItsLyricFiles) {
  DiscInfo disc = ExampleDisc();
  disc.dsmpId.clear();
  DSMPWriter writer(options);
  ASSERT_TRUE(PlayExampleDisc(writer, disc));
  EXPECT_EQ(folder.Read("AB01.plst"), "[DSMP]\r\nVersion=1.0\r\nLyricsDir=" + folder.Path() +
                                          "\r\n[PlayList]\r\nTitle=First Album\r\nTracks=0\r\n");
  EXPECT_EQ(folder.Read("AB01\\TRACK01.lyr"), kFirstLyrics);
  EXPECT_EQ(folder.Read("AB01\\TRACK02.lyr"), kSecondLyrics);
}

// For example, 6123 hundredths are 61.23 seconds: 1 minute, 1 second and 230 milliseconds. Minutes
// are not wrapped into hours but grow a third digit, as 600000 shows.
TEST(DSMPTimeKeyTest, TurnsHundredthsIntoMinutesSecondsAndMilliseconds) {
  const std::pair<const char*, const char*> cases[] = {
      {"6123", "01:01:230"}, {"0", "00:00:000"}, {"1234", "00:12:340"},
      {"599999", "99:59:990"}, {"600000", "100:00:000"}, {"007", "00:00:070"},
      {"", "00:00:000"},  // "" + "0" reads as 0
      {"00000000000000000001", "00:00:010"},  // longer than most
      {"-5", "00:00:-50"},  // as printf's "%02d" writes negative parts
  };
  for (const auto& [hundredths, key] : cases) EXPECT_EQ(DSMPTimeKey(hundredths), key) << hundredths;
  // 214748365 still fits 32 bits, but ten times that, 2147483650, is above the limit of
  // 2147483647.
  for (const char* bad : {"1.5", "12a", "214748365"}) {  // the last overflows as milliseconds
    EXPECT_THROW(DSMPTimeKey(bad), EngineError) << bad;
  }
}

// Keys that this run writes are changed where they stand, and new ones go to the end of their
// section, as LyricsDir does after Skin. Everything else stays: the Skin and Rating entries, the
// old line at 00:01:000, and even playlist entry 3, although Tracks now says 2.
TEST_F(DSMPWriterTest, RegeneratingKeepsWhatThisRunDoesNotWrite) {
  folder.Write("AB01.plst",
               "[DSMP]\r\nVersion=0.9\r\nSkin=blue\r\n"
               "[PlayList]\r\nTitle=Old\r\nCD=0A1B2C3D\r\nTracks=3\r\n"
               "1=old one\r\n2=old two\r\n3=old three\r\n");
  folder.Write("AB01\\TRACK01.lyr",
               "[Spec]\r\nTitle=Old\r\nArtist=Old\r\nPresenter=Old\r\nComment=old\r\nRating=5\r\n"
               "[Text]\r\n00:01:000=old line\r\n00:12:340=old words\r\n");
  DSMPWriter writer(options);
  ASSERT_TRUE(PlayExampleDisc(writer));
  EXPECT_EQ(folder.Read("AB01.plst"),
            "[DSMP]\r\nVersion=1.0\r\nSkin=blue\r\nLyricsDir=" + folder.Path() +
                "\r\n[PlayList]\r\nTitle=First Album\r\nCD=0A1B2C3D\r\nTracks=2\r\n"
                "1=0A1B2C3D:TRACK01.CDA,\"Morning Song\",\"Sample Artist\",AB01\\TRACK01.lyr,0\r\n"
                "2=0A1B2C3D:TRACK02.CDA,Rain?,\"Sample Artist\",AB01\\TRACK02.lyr,0\r\n"
                "3=old three\r\n");
  EXPECT_EQ(folder.Read("AB01\\TRACK01.lyr"),
            "[Spec]\r\nTitle=Morning Song\r\nArtist=Sample Artist\r\nPresenter=Data Team\r\nComment=\r\n"
            "Rating=5\r\n[Text]\r\n00:01:000=old line\r\n00:12:340=はじめの一行\r\n00:15:670=つぎの一行\r\n"
            "00:28:900=\r\n");
}

// Each write replaces what stands at the same time, so the order of the calls decides. The cue
// from 300 to 300 writes its text and then empties it; the one from 400 back to 100 empties "one".
// Only "back" is left.
TEST_F(DSMPWriterTest, TimesThatMeetShareOneEntry) {
  DSMPWriter writer(options);
  writer.BeginDisc(ExampleDisc(), ExampleOptions());
  writer.BeginTrack(ExampleDisc(), {"01", "", "", ""}, ExampleOptions());
  writer.AddCue({"100", "200", "one"});
  writer.AddCue({"300", "300", "instant"});  // its end empties its own start
  writer.AddCue({"400", "100", "back"});     // its end empties the first cue's entry
  writer.Finish();
  std::string lyrics = folder.Read("AB01\\TRACK01.lyr");
  EXPECT_EQ(lyrics.substr(lyrics.find("[Text]")),
            "[Text]\r\n00:01:000=\r\n00:02:000=\r\n00:03:000=\r\n00:04:000=back\r\n");
}

// Beginning the disc again starts the track count anew, so Tracks is 1, while entry 2 from the
// first pass stays. Both passes write to the same lyric file: its Spec values are those of the
// last track, and its cues are those of both.
TEST_F(DSMPWriterTest, SharedKeysAndPathsShareOneFile) {
  DSMPWriter writer(options);
  writer.BeginDisc(ExampleDisc(), ExampleOptions());
  writer.BeginTrack(ExampleDisc(), {"01", "A", "", "c1"}, ExampleOptions());
  writer.AddCue({"100", "200", "from the first"});
  writer.BeginTrack(ExampleDisc(), {"02", "B", "", "c2"}, ExampleOptions());
  writer.BeginDisc(ExampleDisc(), ExampleOptions());  // the same key again
  writer.BeginTrack(ExampleDisc(), {"01", "C", "", "c3"}, ExampleOptions());
  writer.AddCue({"500", "600", "from the second"});
  writer.Finish();
  std::string playlist = folder.Read("AB01.plst");
  EXPECT_NE(playlist.find("Tracks=1\r\n1=0A1B2C3D:TRACK01.CDA,C,\"Sample Artist\",AB01\\TRACK01.lyr,0\r\n"
                          "2=0A1B2C3D:TRACK02.CDA,B,"),
            std::string::npos);
  EXPECT_EQ(folder.Read("AB01\\TRACK01.lyr"),
            "[Spec]\r\nTitle=C\r\nArtist=Sample Artist\r\nPresenter=Data Team\r\nComment=c3\r\n"
            "[Text]\r\n00:01:000=from the first\r\n00:02:000=\r\n00:05:000=from the second\r\n00:06:000=\r\n");
}

// The full-width space in the artist does not cause quoting. A field that is quoted has its own
// quotation marks doubled, and the adjust value at the end is written as given, space included.
TEST_F(DSMPWriterTest, PlaylistFieldsAreQuotedOnlyForHalfWidthSpaces) {
  FormatOptions common = ExampleOptions();
  common.artist = "Full　Width";
  common.dsmpAdjust = "a b";
  DSMPWriter writer(options);
  writer.BeginDisc(ExampleDisc(), common);
  writer.BeginTrack(ExampleDisc(), {"01", "Say \"hi\" now", "", ""}, common);
  writer.Finish();
  EXPECT_NE(folder.Read("AB01.plst")
                .find("1=0A1B2C3D:TRACK01.CDA,\"Say \"\"hi\"\" now\",Full　Width,AB01\\TRACK01.lyr,a b\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace rbtk
