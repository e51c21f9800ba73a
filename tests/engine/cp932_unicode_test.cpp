#include "cp932_unicode.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "sjis_text.h"

namespace rbtk {
namespace {

std::string Utf8(std::string_view shiftJis) {
  std::string utf8;
  EXPECT_TRUE(AppendUtf8FromCp932(shiftJis, utf8)) << shiftJis;
  return utf8;
}

// The characters where code page 932 and the JIS mapping part, and those of
// the NEC and IBM extensions, convert as Windows converts them.
TEST(Cp932Unicode, ConvertsAsWindowsDoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"\x81\x60", u8"\uFF5E"},  // ～ (JIS: U+301C)
      {"\x81\x61", u8"\u2225"},  // ∥ (JIS: U+2016)
      {"\x81\x7C", u8"\uFF0D"},  // － (JIS: U+2212)
      {"\x81\x91", u8"\uFFE0"},  // ￠
      {"\x81\xCA", u8"\uFFE2"},  // ￢
      {"\x87\x40", u8"\u2460"},  // ① (NEC row 13)
      {"\x87\x8A", u8"\u3231"},  // ㈱
      {"\xED\x40", u8"\u7E8A"},  // NEC-selected IBM extension
      {"\xFA\x40", u8"\u2170"},  // ⅰ (IBM extension)
      {"\xFC\x4B", u8"\u9ED1"},  // the last character of the table
      {"\xF0\x40", u8"\uE000"},  // user-defined area
      {"\xF9\xFC", u8"\uE757"},
      {"\xA1\xDF", u8"\uFF61\uFF9F"},  // half-width katakana
      {"a\\~\x7F", "a\\~\x7F"},
      {"\x80", u8"\u0080"},
      {"表ソポ", u8"表ソポ"},
      {"", ""},
  };
  for (const auto& [shiftJis, utf8] : cases) EXPECT_EQ(Utf8(shiftJis), utf8) << shiftJis;
}

TEST(Cp932Unicode, TellsWhereTheFirstCharacterWithoutAFormStands) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"ab\xA0", 2},        {"\xFD", 0},          {"\xFE", 0},        {"x\xFF", 1},
      {"あ\x85\x40", 2},     // a row that code page 932 leaves empty
      {"\x81\x7F", 0},      // 7F is never a second byte
      {"\x81\xFD", 0},      {"\x81\x20", 0},      {"\xFC\x4C", 0},
      {"いう\x81", 4},      // a lead byte with nothing after it
  };
  for (const auto& [text, position] : cases) {
    std::string utf8 = "kept:";
    std::size_t failedAt = 99;
    EXPECT_FALSE(AppendUtf8FromCp932(text, utf8, &failedAt)) << text;
    EXPECT_EQ(failedAt, position) << text;
    std::string before;
    AppendUtf8FromCp932(text.substr(0, position), before);
    EXPECT_EQ(utf8, "kept:" + before) << "the characters before it stay";
  }
}

// Text longer than the converter takes at once: characters across the end
// of a piece, and a failure far in, come out as the characters one by one.
TEST(Cp932Unicode, LongTextConvertsAsItsCharactersDo) {
  const std::string characters[] = {"a", "\xB1", "\x82\xA0", "\x81\x60", "\x87\x40", "\x80", "\xDF"};
  std::vector<std::string> texts;
  for (std::size_t start = 0; start < 3; ++start) {  // each character across a piece's end once
    std::string text(start, 'x');
    for (int i = 0; i < 700; ++i) text += characters[i % std::size(characters)];
    texts.push_back(text);
  }
  // The most UTF-8 that a piece makes: three bytes a byte, then a
  // double-byte character that begins in it.
  texts.push_back(std::string(255, '\xB1') + "\x82\xA0" + std::string(300, '\xB1'));
  for (const std::string& text : texts) {
    std::string expected;
    for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) {
      expected += Utf8(text.substr(pos, CharLength(text, pos)));
    }
    EXPECT_EQ(Utf8(text), expected);
    std::string utf8 = "kept:";
    std::size_t failedAt = 0;
    EXPECT_FALSE(AppendUtf8FromCp932(text + "\xA0tail", utf8, &failedAt));
    EXPECT_EQ(failedAt, text.size());
    EXPECT_EQ(utf8, "kept:" + expected);
  }
}

}  // namespace
}  // namespace rbtk
