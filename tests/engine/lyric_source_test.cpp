/*
 * Checks the path of lyric text from file to output: cleaning one Shift-JIS line, handing out a
 * loaded file line by line, and deciding from the fields of a data record whether an edition is
 * meant. LyricSource keeps a current line that Load resets, SetLine moves and TakeLine advances,
 * so the order of calls within that test matters.
 */
#include "lyric_source.h"

#include <gtest/gtest.h>

#include "engine_error.h"
#include "file_system.h"
#include "test_folder.h"

namespace rbtk {
namespace {

struct NormalizeCase {
  const char* line;
  const char* expected;
};

// In "1.2.abc" removing "1." brings "2." to the front in time for its own turn. In "2.1.abc" the
// turn of "1." is over before it gets there, so it stays.
TEST(LyricSource, CleansEachLine) {
  const NormalizeCase cases[] = {
      {"　　1.※歌詞★", "歌詞"},
      {"1.　歌詞", "　歌詞"},  // the ideographic space exposed by the mark stays
      {"1.2.abc", "abc"},
      {"2.1.abc", "1.abc"},  // each mark is tried once, in order
      {"\x85\x92\x85\x93x", "x"},
      {"\x85\x93\x85\x92x", "\x85\x92x"},
      {"6.\x85\x97x", "x"},
      {" \t※ ＊ ★\r ", ""},
      {"歌※詞＊の★行", "歌詞の行"},
      {"\x81\x81\xA6", "\x81\x81\xA6"},  // 81 A6 here is no ※: it starts inside a character
      {"ab\x81", "ab\x81"},  // a lead byte that ends the line stays
      {"7.abc", "7.abc"},
      {"　 1.abc", "1.abc"},  // the mark comes to the front only after the marks were tried
      {"", ""},
  };
  for (const NormalizeCase& c : cases) {
    // The blank at its end also shows that trimming stops at the new line's start, even where that
    // line cleans to nothing.
    std::string out = "earlier ";  // appended to, never changed
    AppendCleanLyricLine(c.line, out);
    EXPECT_EQ(out, std::string("earlier ") + c.expected) << c.line;
  }
}

TEST(LyricSource, HandsOutTheLinesAndOneEmptyLineMore) {
  testing::TestFolder folder;
  std::string text;
  // Ten CR LF ends give eleven lines, the last one empty, so the twelfth take throws. TakeLine
  // returns the text without its CR.
  for (int i = 1; i <= 10; ++i) text += "line" + std::to_string(i) + "\r\n";
  folder.Write("a.txt", text);
  LyricSource lyrics;
  lyrics.Load(folder.Path() + "\\\\a.txt");  // a doubled backslash collapses
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(lyrics.TakeLine(), "line" + std::to_string(i));
  EXPECT_EQ(lyrics.TakeLine(), "");
  EXPECT_THROW(lyrics.TakeLine(), EngineError);

  lyrics.SetLine(1);
  EXPECT_EQ(lyrics.TakeLine(), "line1");
  lyrics.SetLine(11);
  EXPECT_EQ(lyrics.TakeLine(), "");
  // SetLine accepts any int without an error; TakeLine checks it against 1 to 11 and names the
  // number as it was set.
  for (int outside : {0, 12, -5, -2147483647 - 1, 2147483647}) {
    lyrics.SetLine(outside);
    try {
      lyrics.TakeLine();
      ADD_FAILURE() << outside;
    } catch (const EngineError& error) {
      EXPECT_EQ(std::string(error.what()), "歌詞ファイル「" + ShownPath(folder / "a.txt") + "」には " +
                                               std::to_string(static_cast<long long>(outside)) +
                                               " 行目がありません");
    }
  }

  // The line is still set to 2147483647 from the loop above, so the next take succeeds only if
  // Load resets it.
  folder.Write("b.txt", "other\n");
  lyrics.Load(folder / "b.txt");  // every load starts again at the first line
  EXPECT_EQ(lyrics.TakeLine(), "other");
  EXPECT_THROW(lyrics.Load(folder / "missing.txt"), EngineError);
}

struct ConditionCase {
  DataFields fields;
  bool holds;
  DataFields rest;
};

// A condition is a keyword, a count and that many labels. In the first case it starts at 1 and its
// two labels end at 4, so the position moves to 5, "add". It moves past the labels also when the
// condition fails. A count of zero or less has no labels, and one call reads one condition,
// leaving a second for the next call.
TEST(LyricSource, EditionConditions) {
  const ConditionCase cases[] = {
      {{"001", "only", "2", "EditionA", "EditionB", "add", "1"}, true, {"001", "add", "1"}},
      {{"001", "only", "2", "EditionB", "EditionA", "add"}, true, {"001", "add"}},
      {{"001", "except", "1", "EditionA", "add"}, false, {"001", "add"}},
      {{"001", "except", "0", "add"}, true, {"001", "add"}},
      {{"001", "only", "0", "add"}, false, {"001", "add"}},
      {{"001", "only", "-3", "add"}, false, {"001", "add"}},
      {{"001", "only", "1", "editiona", "add"}, false, {"001", "add"}},  // labels compare exactly
      {{"001", "only", "1", "EditionA", "except", "1", "EditionB", "add"},
       true,
       {"001", "except", "1", "EditionB", "add"}},
  };
  for (const ConditionCase& c : cases) {
    std::size_t at = 1;
    EXPECT_EQ(EditionConditionHolds(c.fields, at, "EditionA"), c.holds) << c.fields[1] << c.fields[2];
    DataFields rest(c.fields.begin() + static_cast<std::ptrdiff_t>(at), c.fields.end());
    rest.insert(rest.begin(), c.fields[0]);
    EXPECT_EQ(rest, c.rest);
  }
}

// A matching label does not excuse a count larger than the fields left, as with 3 before two
// labels. In the last case 3 + 2147483647 is beyond int, so a bounds check by an int sum would not
// do.
TEST(LyricSource, MalformedConditionsFail) {
  const DataFields cases[] = {
      {"001", "only"},
      {"001", "only", "x", "add"},
      {"001", "only", "3", "EditionA", "EditionB"},
      {"001", "only", "2147483647", "EditionA"},
  };
  for (const DataFields& c : cases) {
    std::size_t at = 1;
    EXPECT_THROW(EditionConditionHolds(c, at, "EditionA"), EngineError) << c.size();
  }
}

}  // namespace
}  // namespace rbtk
