#include "cp932_unicode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "cp932_table.h"
#include "sjis_text.h"

namespace rbtk {
namespace {

// The Unicode character of the single byte `byte` (no lead byte), or
// kCp932None.
std::uint16_t SingleByteCharacter(unsigned char byte) {
  if (byte <= 0x80) return byte;
  if (byte >= 0xA1 && byte <= 0xDF) return static_cast<std::uint16_t>(0xFF61 + (byte - 0xA1));
  return kCp932None;
}

// The row of kCp932DoubleByte for a lead byte.
constexpr int RowOf(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1); }

// The row of each byte that is a lead byte, -1 for any other: one lookup
// in place of the tests.
constexpr std::array<std::int8_t, 256> kRowOfByte = [] {
  std::array<std::int8_t, 256> rows{};
  for (int byte = 0; byte < 256; ++byte) {
    const auto lead = static_cast<unsigned char>(byte);
    rows[lead] = static_cast<std::int8_t>(IsLeadByte(lead) ? RowOf(lead) : -1);
  }
  return rows;
}();

// The Unicode character of a lead byte and its trail byte, or kCp932None.
std::uint16_t DoubleByteCharacter(unsigned char lead, unsigned char trail) {
  if (trail < 0x40 || trail > 0xFC || trail == 0x7F) return kCp932None;
  int column = trail < 0x7F ? trail - 0x40 : trail - 0x41;
  return kCp932DoubleByte[RowOf(lead)][column];
}

// Writes the UTF-8 form of `character` at `out`; returns where it ends.
char* PutUtf8(std::uint16_t character, char* out) {
  if (character < 0x80) {
    *out++ = static_cast<char>(character);
  } else if (character < 0x800) {
    *out++ = static_cast<char>(0xC0 | character >> 6);
    *out++ = static_cast<char>(0x80 | (character & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | character >> 12);
    *out++ = static_cast<char>(0x80 | (character >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (character & 0x3F));
  }
  return out;
}

// The UTF-8 form of a double-byte code: its two or three bytes, then their
// count in the last place; all zero for a code without a character.
using Utf8Form = std::array<char, 4>;

// The UTF-8 forms of all lead bytes (by RowOf) with every byte after them,
// made once from kCp932DoubleByte: a character then costs one lookup.
class DoubleByteForms {
 public:
  DoubleByteForms() {
    for (int leadByte = 0x81; leadByte <= 0xFC; ++leadByte) {
      auto lead = static_cast<unsigned char>(leadByte);
      if (!IsLeadByte(lead)) continue;
      for (int trail = 0; trail < 256; ++trail) {
        std::uint16_t character = DoubleByteCharacter(lead, static_cast<unsigned char>(trail));
        if (character == kCp932None) continue;
        Utf8Form& form = forms_[RowOf(lead)][trail];
        form[3] = static_cast<char>(PutUtf8(character, form.data()) - form.data());
      }
    }
  }
  const Utf8Form& Of(int row, unsigned char trail) const { return forms_[row][trail]; }

 private:
  std::array<Utf8Form, 256> forms_[kCp932Leads] = {};
};

// Text is converted a piece at a time into a buffer on the stack, which then
// goes to the end of the UTF-8 text in one append.
constexpr std::size_t kPiece = 256;

}  // namespace

bool AppendUtf8FromCp932(std::string_view text, std::string& utf8, std::size_t* failedAt) {
  static const DoubleByteForms doubleByteForms;
  // Three bytes of UTF-8 at most for each byte (a half-width katakana), and
  // room for a form's count after the last.
  char buffer[3 * kPiece + 1];
  for (std::size_t pos = 0; pos < text.size();) {
    char* out = buffer;
    const std::size_t pieceEnd = std::min(text.size(), pos + kPiece);
    while (pos < pieceEnd) {
      auto byte = static_cast<unsigned char>(text[pos]);
      if (byte < 0x80) {  // ASCII, the same in UTF-8
        *out++ = static_cast<char>(byte);
        ++pos;
        continue;
      }
      if (const int row = kRowOfByte[byte]; row >= 0 && pos + 1 < text.size()) {
        const Utf8Form& form = doubleByteForms.Of(row, static_cast<unsigned char>(text[pos + 1]));
        if (form[3] != 0) {
          std::memcpy(out, form.data(), form.size());
          out += form[3];
          pos += 2;
          continue;
        }
      } else if (std::uint16_t character = SingleByteCharacter(byte); character != kCp932None) {
        out = PutUtf8(character, out);
        ++pos;
        continue;
      }
      // No character: a lead byte at the end counts here too.
      utf8.append(buffer, static_cast<std::size_t>(out - buffer));
      if (failedAt) *failedAt = pos;
      return false;
    }
    utf8.append(buffer, static_cast<std::size_t>(out - buffer));
  }
  return true;
}

}  // namespace rbtk
