#include "sjis_text.h"

#include <gtest/gtest.h>

namespace rbtk {
namespace {

// 表 = 95 5C, ソ = 83 5C, ポ = 83 7C: double-byte characters whose second byte
// is "\" or "|".
TEST(SjisText, LeadBytes) {
  for (int byte = 0; byte < 256; ++byte) {
    bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    EXPECT_EQ(IsLeadByte(static_cast<unsigned char>(byte)), lead) << byte;
  }
}

TEST(SjisText, LiteralsAreShiftJis) {
  EXPECT_EQ(std::string("表ソポ"), "\x95\x5C\x83\x5C\x83\x7C");
  EXPECT_EQ(std::string("－"), "\x81\x7C");
}

struct FindCase {
  const char* text;
  const char* needle;
  std::size_t expected;
};

TEST(SjisText, FindWholeSkipsSecondBytes) {
  const FindCase cases[] = {
      {"a\\b", "\\", 1},
      {"表", "\\", std::string::npos},
      {"表\\", "\\", 2},
      {"ソ|ポ|", "|", 2},
      {"ポ", "|", std::string::npos},
      {"x表]", "]", 3},
      {"\x81]", "]", std::string::npos},  // a lead byte owns the "]" after it
      {"ab\x81", "\x81", 2},              // a lead byte at the end is a character of its own
      {"SMP01", "SMP", 0},
      {"ASMP", "", std::string::npos},
      {"ソ表\\", "\\", 4},                      // two second bytes pass before the real one
      {"xソ\\", "\\\\", std::string::npos},  // a pair that starts inside ソ is none
      {"a\x81\x81\x81\x81", "\x81\x81", 1},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(FindWhole(c.text, c.needle), c.expected) << c.text << " / " << c.needle;
  }
}

TEST(SjisText, FindLastWholeIgnoresSecondBytes) {
  EXPECT_EQ(FindLastWhole("C:\\data\\表.dat", '\\'), 7u);
  EXPECT_EQ(FindLastWhole("表ソ.dat", '\\'), std::string::npos);
  EXPECT_EQ(FindLastWhole("\\表", '\\'), 0u);
}

struct RewriteCase {
  const char* input;
  const char* expected;
};

TEST(SjisText, CollapseBackslashes) {
  const RewriteCase cases[] = {
      {"D:\\\\LYRICS\\a.txt", "D:\\LYRICS\\a.txt"},
      {"\\\\\\server\\\\\\share", "\\server\\share"},
      {"表\\a", "表\\a"},          // 95 5C then a real backslash: no pair
      {"ソ\\\\x", "ソ\\x"},        // the pair after ソ collapses, ソ stays whole
      {"表ソポ", "表ソポ"},
      {"", ""},
      {"a\\", "a\\"},
      {"a\\\\\\", "a\\"},          // a run at the end
      {"表\\\\b\\\\c", "表\\b\\c"},  // 95 5C, then a pair; a pair further on
  };
  for (const RewriteCase& c : cases) EXPECT_EQ(CollapseBackslashes(c.input), c.expected) << c.input;
}

TEST(SjisText, TrimControlsRemovesBytesUpToSpaceOnly) {
  const RewriteCase cases[] = {
      {" \t\r\n abc \x01\x20", "abc"},
      {"　abc　", "　abc　"},  // the ideographic space is no control character
      {"\x1F\x21", "\x21"},
      {"   ", ""},
      {"表 ", "表"},
  };
  for (const RewriteCase& c : cases) EXPECT_EQ(TrimControls(c.input), c.expected) << c.input;
}

TEST(SjisText, ReplaceAndEraseWholeCharacters) {
  // "※" is 81 A6; the bytes A6 after a lead byte 81 of another pair must not match.
  EXPECT_EQ(ReplaceAllWhole("※歌※詞※", "※", ""), "歌詞");
  EXPECT_EQ(ReplaceAllWhole("\x81\x81\xA6", "\x81\xA6", ""), "\x81\x81\xA6");
  EXPECT_EQ(ReplaceAllWhole("a/b表/", "/", "／"), "a／b表／");
  EXPECT_EQ(ReplaceAllWhole("ポ|", "|", "｜"), "ポ｜");
}

}  // namespace
}  // namespace rbtk
