#include "data_line.h"

#include <gtest/gtest.h>

namespace rbtk {
namespace {

struct SplitCase {
  const char* line;
  DataFields expected;
};

TEST(DataLine, SplitsKeyLinesIntoFields) {
  const SplitCase cases[] = {
      {"a=,x,", {"a", "", "x", ""}},
      {"Artist=", {"Artist", ""}},
      {"Artist = Name", {"Artist ", " Name"}},  // nothing is trimmed
      {"01=Title,Song, Part 2", {"01", "Title", "Song", " Part 2"}},
      {"=", {"", ""}},
      {"k=a=b", {"k", "a=b"}},
      {"01=Title,歌，詞", {"01", "Title", "歌，詞"}},  // the full-width comma is no separator
      {"[SMP01]", {}},
      {"001=add,1234567890123456789,9", {"001", "add", "1234567890123456789", "9"}},
      {"", {}},
  };
  // One vector for all, as the interpreter keeps one: each line's fields
  // take the place of the last line's, whether they are more or fewer.
  DataFields fields = {"left", "from", "before"};
  for (const SplitCase& c : cases) {
    SplitDataLine(c.line, fields);
    EXPECT_EQ(fields, c.expected) << c.line;
  }
}

struct KeyListCase {
  const char* line;
  bool matches;
};

TEST(DataLine, DiscSectionHeadersMatchAKeyEntryAtTheSecondCharacter) {
  const DiscKeyList keyList({"SMP", "", "表"});
  const KeyListCase cases[] = {
      {"[SMP01]", true},
      {"[SMPX]", true},
      {"[XSMP]", false},
      {"[SMP01\\02]", true},  // the caller rejects the backslash
      {"SMP01", false},
      {"[表01]", true},
      {"", false},
      {"[", false},
  };
  for (const KeyListCase& c : cases) EXPECT_EQ(keyList.Matches(c.line), c.matches) << c.line;
}

TEST(DataLine, AMatchMustBeTheFirstOccurrence) {
  // Found first at the fifth character, never at the second.
  EXPECT_FALSE(DiscKeyList({"SMP"}).Matches("[XXXSMP]"));
  // 81 53 is one character; the "S" after 81 is not at a character start.
  EXPECT_FALSE(DiscKeyList({"SMP"}).Matches("\x81SMP]"));
  EXPECT_FALSE(DiscKeyList().Matches("[SMP]"));
  // "SS" stands at the first character too, and is found there first.
  EXPECT_FALSE(DiscKeyList({"SS"}).Matches("SSS]"));
  EXPECT_FALSE(DiscKeyList({"SS", "[[["}).Matches("[[[[]"));
  EXPECT_TRUE(DiscKeyList({"[H"}).Matches("[[H]"));
  EXPECT_TRUE(DiscKeyList({"SS", "SSx"}).Matches("SSSx]"));
}

}  // namespace
}  // namespace rbtk
