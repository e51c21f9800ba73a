#include "latin1_shift_jis.h"

#include "cp932_unicode.h"

namespace rbtk {
namespace {

// The code point of the UTF-8 character at `at`, which moves past it. The
// text is the converter's own, so whole.
char32_t NextCodePoint(std::string_view utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at++]);
  const int more = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t point = more == 0 ? lead : lead & (0x3F >> more);
  for (int i = 0; i < more && at < utf8.size(); ++i) point = (point << 6) | (utf8[at++] & 0x3F);
  return point;
}

bool IsKana(char32_t ch) { return ch >= 0x3041 && ch <= 0x30FF; }
bool IsHalfWidthKana(char32_t ch) { return ch >= 0xFF61 && ch <= 0xFF9F; }
bool IsIdeograph(char32_t ch) { return (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF); }
bool IsPrivateUse(char32_t ch) { return ch >= 0xE000 && ch <= 0xF8FF; }

}  // namespace

std::optional<std::string> JapaneseInLatin1(std::string_view bytes) {
  std::string utf8;
  if (!AppendUtf8FromCp932(bytes, utf8)) return std::nullopt;
  bool kana = false;
  std::size_t characters = 0;
  std::size_t ideographs = 0;
  bool halfWidthBefore = false;
  for (std::size_t at = 0; at < utf8.size(); ++characters) {
    const char32_t ch = NextCodePoint(utf8, at);
    if (IsPrivateUse(ch)) return std::nullopt;
    kana = kana || IsKana(ch) || (halfWidthBefore && IsHalfWidthKana(ch));
    halfWidthBefore = IsHalfWidthKana(ch);
    if (IsIdeograph(ch)) ++ideographs;
  }
  if (!kana && (ideographs == 0 || 2 * ideographs < characters)) return std::nullopt;
  return utf8;
}

}  // namespace rbtk
