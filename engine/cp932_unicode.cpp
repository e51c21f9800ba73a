#include "cp932_unicode.h"

#include <cstdint>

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

// The Unicode character of a lead byte and its trail byte, or kCp932None.
std::uint16_t DoubleByteCharacter(unsigned char lead, unsigned char trail) {
  if (trail < 0x40 || trail > 0xFC || trail == 0x7F) return kCp932None;
  int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
  int column = trail < 0x7F ? trail - 0x40 : trail - 0x41;
  return kCp932DoubleByte[row][column];
}

void AppendUtf8(std::uint16_t character, std::string& utf8) {
  if (character < 0x80) {
    utf8 += static_cast<char>(character);
  } else if (character < 0x800) {
    utf8 += static_cast<char>(0xC0 | character >> 6);
    utf8 += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    utf8 += static_cast<char>(0xE0 | character >> 12);
    utf8 += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    utf8 += static_cast<char>(0x80 | (character & 0x3F));
  }
}

}  // namespace

bool AppendUtf8FromCp932(std::string_view text, std::string& utf8, std::size_t* failedAt) {
  for (std::size_t pos = 0; pos < text.size();) {
    auto byte = static_cast<unsigned char>(text[pos]);
    std::uint16_t character = kCp932None;
    std::size_t length = 1;
    if (!IsLeadByte(byte)) {
      character = SingleByteCharacter(byte);
    } else if (pos + 1 < text.size()) {
      character = DoubleByteCharacter(byte, static_cast<unsigned char>(text[pos + 1]));
      length = 2;
    }
    if (character == kCp932None) {
      if (failedAt) *failedAt = pos;
      return false;
    }
    AppendUtf8(character, utf8);
    pos += length;
  }
  return true;
}

}  // namespace rbtk
