// Decimal integers as data files write them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace rbtk {

namespace decimal_detail {
// ParseDecimal's general way, with the sign and the range.
int ParseSignedDecimal(std::string_view text);
}  // namespace decimal_detail

// An optional sign and one or more decimal digits, nothing else, within the
// range of a 32-bit signed integer. Throws EngineError ("数値ではありません")
// otherwise. Inline: every cue's times are read so.
inline int ParseDecimal(std::string_view text) {
  // One to nine digits, what data files write, cannot leave the range: read
  // without the checks of the general way.
  if (!text.empty() && text.size() <= 9) {
    int value = 0;
    std::size_t digits = 0;
    for (; digits < text.size(); ++digits) {
      unsigned digit = static_cast<unsigned char>(text[digits]) - static_cast<unsigned>('0');
      if (digit > 9) break;
      value = value * 10 + static_cast<int>(digit);
    }
    if (digits == text.size()) return value;
  }
  return decimal_detail::ParseSignedDecimal(text);
}

// `value` in decimal, at least `width` characters long with zeros filling
// after the sign: what printf's "%0*lld" writes, without its cost, for the
// time stamps and numbers that the writers put on every line. The Append
// form adds it to the end of `text`.
std::string ZeroPadded(long long value, int width);
// The digit of a value of 0 to 9: for numbers made in place.
constexpr char DecimalDigit(long long value) { return static_cast<char>('0' + value); }
void AppendZeroPadded(std::string& text, long long value, int width);

// A time of 0 to 99:59.99 as the players' time tags write it: two digits
// each of minutes, seconds and hundredths. The writers make their usual tags
// from these in place; a time outside takes their long way.
struct ClockFields {
  char minutes[2];
  char seconds[2];
  char hundredths[2];
};
constexpr long long kClockHundredths = 100 * 6000;  // the first time outside

namespace decimal_detail {
// "00" to "99", two characters each: a number below 100 in one lookup.
inline constexpr std::array<char, 200> kTwoDigits = [] {
  std::array<char, 200> digits{};
  for (int value = 0; value < 100; ++value) {
    digits[2 * value] = DecimalDigit(value / 10);
    digits[2 * value + 1] = DecimalDigit(value % 10);
  }
  return digits;
}();

inline void PutTwoDigits(char (&field)[2], unsigned value) {
  field[0] = kTwoDigits[2 * value];
  field[1] = kTwoDigits[2 * value + 1];
}
}  // namespace decimal_detail

// `hundredths` from 0 to kClockHundredths - 1. Inline: every cue makes
// several.
inline ClockFields ClockFieldsOf(long long hundredths) {
  const auto time = static_cast<unsigned>(hundredths);
  const unsigned minutes = time / 6000;
  const unsigned inMinute = time - minutes * 6000;
  const unsigned seconds = inMinute / 100;
  ClockFields fields;
  decimal_detail::PutTwoDigits(fields.minutes, minutes);
  decimal_detail::PutTwoDigits(fields.seconds, seconds);
  decimal_detail::PutTwoDigits(fields.hundredths, inMinute - seconds * 100);
  return fields;
}

}  // namespace rbtk
