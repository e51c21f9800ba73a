// Byte rules of Shift-JIS (code page 932) text. Every search, trim and
// replacement in the program that must respect double-byte characters goes
// through here: the second byte of a double-byte character may be any of
// 0x40..0xFC, including "\" (5C), "|" (7C) and "]" (5D), and is never taken
// for the single-byte character of the same value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rbtk {

// True for the bytes that begin a double-byte character (81-9F, E0-FC).
constexpr bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// Length in bytes of the character that starts at `pos`: 2 for a lead byte
// followed by another byte, else 1. A lead byte at the very end counts as one
// character of its own.
constexpr std::size_t CharLength(std::string_view text, std::size_t pos) {
  return IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

// First position at or after `from` where `needle` begins on a character
// boundary of `text`, or npos. `from` must itself be a character boundary.
std::size_t FindWhole(std::string_view text, std::string_view needle, std::size_t from = 0);

// Last position where the single-byte character `ch` stands as a character of
// its own, or npos.
std::size_t FindLastWhole(std::string_view text, char ch);

// Replaces every whole-character occurrence of `needle` by `replacement`.
std::string ReplaceAllWhole(std::string_view text, std::string_view needle,
                            std::string_view replacement);

// True when a "\\" or "/" stands at `pos` as a character of its own: both
// separate the components of a path on Windows. `pos` must be a character
// boundary.
inline bool IsPathSeparator(std::string_view text, std::size_t pos) {
  return CharLength(text, pos) == 1 && (text[pos] == '\\' || text[pos] == '/');
}

// True when `text` equals `ascii` with letters compared without regard to
// case, as Windows compares the ASCII letters of file names. `ascii` must hold
// no byte above 7F: then no byte of a double-byte character in `text` can
// match, and the comparison may go byte by byte.
bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view ascii);

// Removes leading and trailing bytes 00-20 (spaces and control characters).
// A trailing byte in that range can never be a second byte, so this needs no
// character scan.
std::string TrimControls(std::string_view text);
// The same, as the part of `text` that remains.
inline std::string_view TrimControlsView(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
  return text.substr(begin, end - begin);
}

// Reduces every run of backslashes to one, also at the very start. A 5C that
// is the second byte of a double-byte character is not a backslash.
std::string CollapseBackslashes(std::string_view text);

}  // namespace rbtk
