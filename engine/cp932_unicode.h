// Shift-JIS text (code page 932) in UTF-8, converted as Windows converts
// code page 932 to Unicode, on every platform, without the system's help.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rbtk {

// Appends the UTF-8 form of `text` to `utf8`. True when every character
// converts; otherwise false, with `failedAt` (when given) set to the byte
// offset of the first character that has no Unicode form, and `utf8` holding
// the characters before it. Such characters are the single bytes A0 and
// FD-FF, a lead byte with no second byte, and double-byte codes to which
// code page 932 assigns no character. Single bytes 00-80 stand for
// themselves (80 too, as Windows has it), A1-DF for the half-width katakana.
bool AppendUtf8FromCp932(std::string_view text, std::string& utf8, std::size_t* failedAt = nullptr);

}  // namespace rbtk
