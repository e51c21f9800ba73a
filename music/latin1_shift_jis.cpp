/*
 * Converts a field's bytes from code page 932 to UTF-8, then walks the result by code point and
 * returns it only where the characters met look Japanese.
 */
#include "latin1_shift_jis.h"

#include <utf8proc.h>

#include "cp932_unicode.h"

namespace rbtk {
namespace {

bool IsKana(utf8proc_int32_t ch) { return ch >= 0x3041 && ch <= 0x30FF; }
bool IsHalfWidthKana(utf8proc_int32_t ch) { return ch >= 0xFF61 && ch <= 0xFF9F; }
bool IsIdeograph(utf8proc_int32_t ch) { return (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF); }
bool IsPrivateUse(utf8proc_int32_t ch) { return ch >= 0xE000 && ch <= 0xF8FF; }

}  // namespace

std::optional<std::string> JapaneseInLatin1(std::string_view bytes) {
  std::string utf8;
  if (!AppendUtf8FromCp932(bytes, utf8)) return std::nullopt;
  bool kana = false;
  std::size_t characters = 0;
  std::size_t ideographs = 0;
  bool halfWidthBefore = false;
  for (std::size_t at = 0; at < utf8.size(); ++characters) {
    utf8proc_int32_t ch = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data() + at),
                                                     static_cast<utf8proc_ssize_t>(utf8.size() - at), &ch);
    if (length <= 0) return std::nullopt;  // never, from the converter
    at += static_cast<std::size_t>(length);
    if (IsPrivateUse(ch)) return std::nullopt;
    // In "ÉTÉ" each É, byte C9, reads as half-width kana, but the T between them clears
    // halfWidthBefore, so neither counts.
    kana = kana || IsKana(ch) || (halfWidthBefore && IsHalfWidthKana(ch));
    halfWidthBefore = IsHalfWidthKana(ch);
    if (IsIdeograph(ch)) ++ideographs;
  }
  // Without kana, 3 ideographs in 6 characters pass and 3 in 7 do not; empty text needs the test
  // for 0, since 0 < 0 is false.
  if (!kana && (ideographs == 0 || 2 * ideographs < characters)) return std::nullopt;
  return utf8;
}

}  // namespace rbtk
