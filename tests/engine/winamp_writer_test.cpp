/*
 * Drives a WinampWriter through discs, tracks and cues and compares the files it leaves with the
 * expected bytes. The fixture supplies an output folder, starting options and a recorder for
 * messages; tests that need other options change them before they build their writer. Where cues
 * are fed by hand, Finish comes before the files are read.
 */
#include "winamp_writer.h"

#include <gtest/gtest.h>

#include "example_disc.h"
#include "file_system.h"
#include "help_contexts.h"
#include "run_recorder.h"
#include "test_folder.h"

namespace rbtk {
namespace {

using testing::ExampleDisc;
using testing::ExampleOptions;
using testing::PlayExampleDisc;
using testing::ScriptedMessages;

class WinampWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // perDiscFolders and hundredths keep the defaults of WinampOptions. Tests that leave them
    // alone rely on that when they expect "AB01_01.txt" and tags such as "[00:01]".
    options.outputFolder = folder.Path();
    options.serialNames = true;
    options.prefix = "TRACK";
  }
  testing::TestFolder folder;
  WinampOptions options;
  ScriptedMessages messages;
};

struct ExampleCase {
  bool perDiscFolder;
  bool serial;
  bool extended;
  const char* firstFile;
  const char* secondFile;
  const char* firstText;
  const char* secondText;
};

constexpr const char kExtendedFirst[] = "[00:12:34]はじめの一行\r\n[00:15:67]つぎの一行\r\n";
constexpr const char kExtendedSecond[] = "[00:05:00]雨の一行\r\n[01:01:23]おわりの一行\r\n";
constexpr const char kNormalFirst[] = "[00:12]はじめの一行\r\n[00:15]つぎの一行\r\n";
constexpr const char kNormalSecond[] = "[00:05]雨の一行\r\n[01:01]おわりの一行\r\n";

TEST_F(WinampWriterTest, WritesTheWorkedExampleInEveryNamingMode) {
  // The serial flag matters only with a folder per disc, where it chooses "TRACK01" over the
  // title. Without one, both rows expect disc key, "_" and track number.
  const ExampleCase cases[] = {
      {true, false, true, "AB01\\Morning Song.txt", "AB01\\Rain？.txt", kExtendedFirst, kExtendedSecond},
      {true, false, false, "AB01\\Morning Song.txt", "AB01\\Rain？.txt", kNormalFirst, kNormalSecond},
      {true, true, true, "AB01\\TRACK01.txt", "AB01\\TRACK02.txt", kExtendedFirst, kExtendedSecond},
      {false, true, true, "AB01_01.txt", "AB01_02.txt", kExtendedFirst, kExtendedSecond},
      {false, false, false, "AB01_01.txt", "AB01_02.txt", kNormalFirst, kNormalSecond},
  };
  for (const ExampleCase& example : cases) {
    // A folder for each row keeps the files of one row out of the next row's EntryCount, which is
    // 1 for a lone disc folder and 2 for two files side by side.
    testing::TestFolder output;
    options.outputFolder = output.Path();
    options.perDiscFolders = example.perDiscFolder;
    options.serialNames = example.serial;
    options.hundredths = example.extended;
    WinampWriter writer(options);
    ASSERT_TRUE(PlayExampleDisc(writer));
    SCOPED_TRACE(example.firstFile);
    EXPECT_EQ(output.Read(example.firstFile), example.firstText);
    EXPECT_EQ(output.Read(example.secondFile), example.secondText);
    EXPECT_EQ(output.EntryCount(), example.perDiscFolder ? 1u : 2u);
    EXPECT_EQ(writer.FilesWritten(), 2u);
  }
  // The recorder outlives the loop, so a message from any row would show here.
  EXPECT_TRUE(messages.shown.empty());
}

// Cue times count hundredths of a second: 6123 is 61 seconds and 23 hundredths, so [01:01:23]. The
// normal form cuts the hundredths without rounding, so 599999 stays at [99:59], and minutes run
// past 99 with no hours. A negative time is divided toward zero and each nonzero part carries the
// sign: -6123 gives -1, -1 and -23, while -5 gives 0, 0 and -5.
TEST_F(WinampWriterTest, TimeTags) {
  const struct {
    const char* start;
    const char* normal;
    const char* extended;
  } cases[] = {
      {"1234", "[00:12]", "[00:12:34]"},  {"300", "[00:03]", "[00:03:00]"},
      {"0", "[00:00]", "[00:00:00]"},     {"6123", "[01:01]", "[01:01:23]"},
      {"600000", "[100:00]", "[100:00:00]"}, {"599999", "[99:59]", "[99:59:99]"},
      {"-5", "[00:00]", "[00:00:-5]"},     {"-6123", "[-1:-1]", "[-1:-1:-23]"},
  };
  // Both passes write the same file, so the second also shows that the text of the first is
  // replaced, not added to.
  for (bool extended : {false, true}) {
    options.hundredths = extended;
    WinampWriter writer(options);
    writer.BeginDisc(ExampleDisc(), ExampleOptions());
    writer.BeginTrack(ExampleDisc(), {"01", "", "", ""}, ExampleOptions());
    std::string expected;
    for (const auto& tag : cases) {
      writer.AddCue({tag.start, "0", "x"});
      expected += std::string(extended ? tag.extended : tag.normal) + "x\r\n";
    }
    writer.AddCue({"100", "200", ""});  // an empty lyric line keeps its tag
    expected += extended ? "[00:01:00]\r\n" : "[00:01]\r\n";
    writer.Finish();
    EXPECT_EQ(folder.Read("AB01_01.txt"), expected);
  }
}

TEST_F(WinampWriterTest, ATrackWithoutCuesLeavesItsFileAlone) {
  folder.Write("AB01_01.txt", "kept");
  // Longer than the new text, so bytes left over from the old file would show in the comparison.
  folder.Write("AB01_02.txt", "older and longer content");
  WinampWriter writer(options);
  writer.BeginDisc(ExampleDisc(), ExampleOptions());
  writer.BeginTrack(ExampleDisc(), {"01", "Instrumental", "", ""}, ExampleOptions());
  writer.BeginTrack(ExampleDisc(), {"02", "Song", "", ""}, ExampleOptions());
  writer.AddCue({"100", "200", "new"});
  writer.Finish();
  EXPECT_EQ(folder.Read("AB01_01.txt"), "kept");
  EXPECT_EQ(folder.Read("AB01_02.txt"), "[00:01]new\r\n");  // created anew
  // Counts files written, not tracks begun: the track without cues adds nothing.
  EXPECT_EQ(writer.FilesWritten(), 1u);
}

TEST_F(WinampWriterTest, TheLaterOfTwoTracksWithOneNameWins) {
  options.perDiscFolders = true;
  // Names now come from the titles, so both tracks lead to "AB01\Same.txt" and the second must
  // replace the whole file.
  options.serialNames = false;
  WinampWriter writer(options);
  writer.BeginDisc(ExampleDisc(), ExampleOptions());
  writer.BeginTrack(ExampleDisc(), {"01", "Same", "", ""}, ExampleOptions());
  writer.AddCue({"100", "200", "first"});
  writer.BeginTrack(ExampleDisc(), {"02", "Same", "", ""}, ExampleOptions());
  writer.AddCue({"300", "400", "second"});
  writer.Finish();
  EXPECT_EQ(folder.Read("AB01\\Same.txt"), "[00:03]second\r\n");
}

TEST_F(WinampWriterTest, AFailedDiscFolderStillSavesThePreviousDiscsLastTrack) {
  options.perDiscFolders = true;
  // A plain file holding the name AB02 makes creating that folder fail without any change of
  // permissions.
  folder.Write("AB02", "a file where the folder would go");
  WinampWriter writer(options);
  ASSERT_TRUE(writer.BeginDisc(ExampleDisc(), ExampleOptions()));
  writer.BeginTrack(ExampleDisc(), {"01", "", "", ""}, ExampleOptions());
  writer.AddCue({"100", "200", "last words"});
  DiscInfo second = ExampleDisc();
  second.key = "AB02";
  // Track 01 of the first disc is still open at this point. Its cue must end up under AB01 even
  // though the call that closes the disc answers false.
  EXPECT_FALSE(writer.BeginDisc(second, ExampleOptions()));
  // ASSERT_EQ stops the test here on a wrong count, as shown[0] is read next.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "フォルダ「" + ShownPath(folder / "AB02") + "」\nは作成できませんでした");
  EXPECT_EQ(messages.shown[0].helpContext, kHelpFolderNotCreated);
  writer.Finish();
  EXPECT_EQ(folder.Read("AB01\\TRACK01.txt"), "[00:01]last words\r\n");
}

}  // namespace
}  // namespace rbtk
