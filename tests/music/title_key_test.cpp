// Titles that a person reads as one have one key; others do not. Literals
// are u8: every other narrow literal of the build is Shift-JIS.
#include "title_key.h"

#include <gtest/gtest.h>

#include <string>

#include <utf8proc.h>

namespace rbtk {
namespace {

struct TitlePair {
  const char* what;
  const char* one;
  const char* other;
};

constexpr TitlePair kSameTitles[] = {
    {"full-width and half-width letters", u8"ＡＢＣ１２３", u8"ABC123"},
    {"half-width katakana with its voiced mark", u8"ｶﾞｲﾄﾞ", u8"ガイド"},
    {"NFD kana (macOS names) and NFC", u8"\u30AB\u3099\u30A4\u30C8\u3099", u8"ガイド"},
    {"NFD hiragana with the semi-voiced mark", u8"\u306F\u309A\u308B", u8"ぱる"},
    {"letter case", u8"What's BLUE", u8"what's blue"},
    {"case folding beyond ASCII", u8"STRASSE", u8"straße"},
    {"wave dash and full-width tilde", u8"潮風〜のうた", u8"潮風～のうた"},
    {"tilde, wave dash, none", u8"潮風~のうた", u8"潮風のうた"},
    {"spaces, ideographic too", u8"表と裏　ソロ", u8"表と裏 ソロ"},
    {"punctuation and brackets", u8"What's \"Blue\"? / Part 1", u8"Whats Blue Part1"},
    {"Japanese brackets and the middle dot", u8"「街角」・ラプソディ", u8"街角ラプソディ"},
    {"symbols", u8"街角*ラプソディ♡", u8"街角ラプソディ"},
    {"a zero-width space", u8"潮\u200B風", u8"潮風"},
    {"a kanji's variation selector", u8"葛\U000E0100飾", u8"葛飾"},
    {"circled digits", u8"Part ①", u8"part1"},
};

TEST(TitleKey, TitlesReadAsOneHaveOneKey) {
  for (const TitlePair& pair : kSameTitles) {
    SCOPED_TRACE(pair.what);
    EXPECT_FALSE(TitleKey(pair.one).empty());
    EXPECT_EQ(TitleKey(pair.one), TitleKey(pair.other));
  }
}

constexpr TitlePair kDifferentTitles[] = {
    {"voiced and unvoiced kana", u8"カイト", u8"ガイド"},
    {"hiragana and katakana", u8"はる", u8"ハル"},
    {"the long vowel mark is a letter", u8"ルーム", u8"ルム"},
    {"digits", u8"Part 1", u8"Part 2"},
    {"accents stay", u8"café", u8"cafe"},
};

TEST(TitleKey, OtherTitlesKeepApart) {
  for (const TitlePair& pair : kDifferentTitles) {
    SCOPED_TRACE(pair.what);
    EXPECT_NE(TitleKey(pair.one), TitleKey(pair.other));
  }
}

TEST(TitleKey, IsTheFoldedLettersAndDigitsInUtf8) {
  EXPECT_EQ(TitleKey(u8"Ｗｈａｔ’ｓ　“Ｂｌｕｅ”？"), u8"whatsblue");
  EXPECT_EQ(TitleKey(u8"ｶﾞｲﾄﾞ ２"), u8"ガイド2");
}

// Titles of ASCII, kana and kanji take a short way. Every character of the
// Basic Multilingual Plane, alone and after ASCII, must key as it does with
// an ideographic space after it, which no short way takes and the key
// leaves out.
TEST(TitleKey, EveryCharacterKeysAsTheWholeMappingKeysIt) {
  auto utf8 = [](char32_t codePoint) {
    utf8proc_uint8_t bytes[4];
    const utf8proc_ssize_t size = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), bytes);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  };
  const std::string space = u8"　";
  int differing = 0;
  for (char32_t codePoint = 0; codePoint < 0x10000; ++codePoint) {
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;
    for (const std::string& title : {utf8(codePoint), "Ab1 " + utf8(codePoint) + utf8(codePoint)}) {
      if (TitleKey(title) != TitleKey(title + space) && ++differing <= 10) {
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(codePoint);
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(TitleKey, IsEmptyForNoLettersOrNotUtf8) {
  // Outside the assertion's macro, which would quote it in Shift-JIS.
  const std::string marksOnly = u8"　・〜！？ ♡";
  EXPECT_EQ(TitleKey(""), "");
  EXPECT_EQ(TitleKey(marksOnly), "");
  EXPECT_EQ(TitleKey(std::string("\0\t\r\n", 4)), "");
  // Shift-JIS "表" (95 5C), a lone continuation byte, an encoded surrogate.
  EXPECT_EQ(TitleKey("\x95\x5C"), "");
  EXPECT_EQ(TitleKey("abc\x80"), "");
  EXPECT_EQ(TitleKey("\xED\xA0\x80"), "");
}

}  // namespace
}  // namespace rbtk
