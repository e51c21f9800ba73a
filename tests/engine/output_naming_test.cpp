/*
 * Checks how titles, track numbers and disc keys become output paths, and that no such path leaves
 * the output folder. The first tests are tables over pure text functions: replacing characters,
 * quoting, building a track's stem and judging a name. OutputFilePath then joins folder and name
 * and raises EngineError for a name outside, while EnsureDiscFolder makes the disc's folder on
 * disk and reports failure by a message and a false result.
 */
#include "output_naming.h"

#include <gtest/gtest.h>

#include "engine_error.h"
#include "file_system.h"
#include "help_contexts.h"
#include "run_recorder.h"
#include "test_folder.h"

namespace rbtk {
namespace {

using testing::ScriptedMessages;

TEST(TitleToFileNameTest, ReplacesTheTenCharactersOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"A/B:C;D", "A／B：C；D"},
      {"/:,;*?\"<>|", "／：，；＊？”＜＞｜"},
      {"Rain?", "Rain？"},
      {"a\\b. c", "a\\b. c"},  // backslash, full stop and space stay
      {"ソ表ポ", "ソ表ポ"},    // second bytes 5C and 7C are no characters of their own
      {"?表/ソ|", "？表／ソ｜"},  // at both ends, between double-byte characters
      {"", ""},
  };
  for (const auto& [title, name] : cases) EXPECT_EQ(TitleToFileName(title), name) << title;
}

// Only a half-width space brings quotes, and only then are inner quotes doubled; a text with a
// quote or comma but no space stays as it is.
TEST(QuoteIfSpacedTest, QuotesOnlyAroundHalfWidthSpaces) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sample Artist", "\"Sample Artist\""},
      {"Rain?", "Rain?"},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"no\"space,here", "no\"space,here"},
      {"全角　空白", "全角　空白"},
      {"", ""},
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(QuoteIfSpaced(text), quoted) << text;
}

// With a folder per disc, `serial` chooses between prefix plus number and the converted title.
// Without one, the stem is key, "_" and number, whatever `serial`, title and prefix say. The
// number is not padded: "2" gives "AB01_2".
TEST(TrackFileStemTest, FollowsTheThreeModes) {
  const struct {
    const char* number;
    const char* title;
    bool perDiscFolder;
    bool serial;
    const char* prefix;
    const char* stem;
  } cases[] = {
      {"02", "Rain?", true, true, "TRACK", "AB01\\TRACK02"},
      {"02", "Rain?", true, false, "TRACK", "AB01\\Rain？"},
      {"02", "Rain?", false, true, "TRACK", "AB01_02"},
      {"02", "Rain?", false, false, "TRACK", "AB01_02"},
      {"02", "", true, false, "TRACK", "AB01\\"},
      {"02", "Rain?", true, true, "", "AB01\\02"},
      {"2", "Rain?", true, true, "TRACK", "AB01\\TRACK2"},
      {"2", "Rain?", false, true, "TRACK", "AB01_2"},
      {"02", "Rain?", true, true, "T?K", "AB01\\T?K02"},  // the prefix is used as typed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrackFileStem("AB01", c.number, c.title, c.perDiscFolder, c.serial, c.prefix), c.stem);
  }
}

TEST(StaysInsideFolderTest, RefusesEveryWayOut) {
  const char* inside[] = {
      "AB01\\TRACK02.txt", "AB01_02.lyr", "AB01\\.txt", "\\AB01\\x.txt", "a..b\\c.txt",
      "..x.txt", "CONSOLE.txt", "COM10", "LPTX", "表\\ソ.txt", "x\\\\y",
  };
  // Each part between separators is judged alone. Parts of dots and spaces are refused even where
  // the path would stay inside, as in "AB01\.\x"; so are colons and device names in any letter
  // case, with or without an extension. "COM10" and "CONSOLE.txt" above only resemble devices.
  const char* outside[] = {
      "..\\x.txt", "AB01\\..\\..\\x", ".", "AB01\\.\\x", "../x.txt", "a/../../x",
      "... \\x", ". .\\x", "C:x.txt", "C:\\Windows\\x.txt", "AB01\\name:stream", "CON",
      "con.dat", "NUL.txt", "AB01\\Aux .txt", "COM1.lyr", "lpt9", "CONIN$", "AB01\\conout$.x",
  };
  for (const char* name : inside) EXPECT_TRUE(StaysInsideFolder(name)) << name;
  for (const char* name : outside) EXPECT_FALSE(StaysInsideFolder(name)) << name;
}

TEST(OutputFilePathTest, CollapsesBackslashesAndRefusesNamesOutside) {
  EXPECT_EQ(OutputFilePath("D:\\Lyrics\\", "AB01\\x.txt"), "D:\\Lyrics\\AB01\\x.txt");
  // Caught by hand instead of with EXPECT_THROW, because the message is checked too: it shows the
  // joined path with its ".." unresolved.
  try {
    OutputFilePath("D:\\Lyrics", "..\\x.txt");
    FAIL() << "no failure";
  } catch (const EngineError& error) {
    EXPECT_EQ(std::string(error.what()), ShownPath("D:\\Lyrics\\..\\x.txt") + " に書き込めません\n出力フォルダの外を指す名前です");
  }
}

class EnsureDiscFolderTest : public ::testing::Test {
 protected:
  testing::TestFolder folder;
  ScriptedMessages messages;
};

TEST_F(EnsureDiscFolderTest, MakesTheFolderOnceAndSilently) {
  EXPECT_TRUE(EnsureDiscFolder(folder.Path() + "\\", "AB01"));  // the doubled "\" collapses
  EXPECT_TRUE(FolderExists(folder / "AB01"));
  folder.Write("AB01\\kept.txt", "kept");
  EXPECT_TRUE(EnsureDiscFolder(folder.Path(), "AB01"));
  EXPECT_EQ(folder.Read("AB01\\kept.txt"), "kept");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EnsureDiscFolderTest, ReportsAFolderItCannotMakeOrMayNot) {
  folder.Write("AB02", "a file of the folder's name");
  // Written only to bring the folder "inner" into being.
  folder.Write("inner\\placeholder", "");
  const std::pair<std::string, std::string> cases[] = {
      {folder.Path(), "AB02"},           // a file is in the way
      {folder / "missing", "AB01"},      // only the last level is made
      {folder / "inner", "..\\escape"},  // outside the output folder
      {folder / "inner", "NUL"},
  };
  for (const auto& [output, key] : cases) {
    // Cleared for each case, so that exactly one message can be demanded of it.
    messages.shown.clear();
    EXPECT_FALSE(EnsureDiscFolder(output, key)) << key;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "フォルダ「" + ShownPath(output + "\\" + key) + "」\nは作成できませんでした");
    EXPECT_EQ(messages.shown[0].type, MessageType::Error);
    EXPECT_EQ(messages.shown[0].buttons, kButtonOk);
    EXPECT_EQ(messages.shown[0].helpContext, kHelpFolderNotCreated);
  }
  // "..\escape" from "inner" would land here, beside it.
  EXPECT_FALSE(FolderExists(folder / "escape"));
  // Just "AB02" and "inner": no refused call made anything.
  EXPECT_EQ(folder.EntryCount(), 2u);
}

}  // namespace
}  // namespace rbtk
