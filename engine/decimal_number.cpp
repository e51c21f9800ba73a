#include "decimal_number.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "engine_error.h"
#include "message_catalog.h"

namespace rbtk {
namespace decimal_detail {

int ParseSignedDecimal(std::string_view text) {
  std::size_t pos = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    pos = 1;
  }
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                      : std::numeric_limits<int>::max();
  std::int64_t value = 0;
  bool valid = pos < text.size();
  for (; valid && pos < text.size(); ++pos) {
    char ch = text[pos];
    valid = ch >= '0' && ch <= '9';
    value = value * 10 + (ch - '0');
    valid = valid && value <= limit;
  }
  if (!valid) throw EngineError(MessageText<MessageId::NotANumber>(text));
  return static_cast<int>(negative ? -value : value);
}

}  // namespace decimal_detail

std::string ZeroPadded(long long value, int width) {
  // Three places, as CD-Words numbers its lines, made in place.
  if (width == 3 && value >= 0 && value < 1000) {
    return {DecimalDigit(value / 100), DecimalDigit(value / 10 % 10), DecimalDigit(value % 10)};
  }
  std::string text;
  AppendZeroPadded(text, value, width);
  return text;
}

void AppendZeroPadded(std::string& text, long long value, int width) {
  // The fields of time stamps, 0 to 999 in at most three places, take the
  // short way: a character at a time, which costs less than an append. Two
  // places, the most common, first.
  if (width == 2 && value >= 0 && value < 100) {
    text.push_back(DecimalDigit(value / 10));
    text.push_back(DecimalDigit(value % 10));
    return;
  }
  if (value >= 0 && value < 1000 && width <= 3) {
    int places = std::max(value >= 100 ? 3 : value >= 10 ? 2 : 1, width);
    if (places == 3) text.push_back(static_cast<char>('0' + value / 100));
    if (places >= 2) text.push_back(static_cast<char>('0' + value / 10 % 10));
    text.push_back(static_cast<char>('0' + value % 10));
    return;
  }
  char digits[24];
  char* start = std::end(digits);
  // Digits from the magnitude as unsigned, which holds that of the lowest value too.
  unsigned long long magnitude = value < 0 ? 0 - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  do {
    *--start = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  // Sign and zeros go into the buffer too, which keeps a place for the sign:
  // one append, not three.
  bool negative = value < 0;
  std::ptrdiff_t zeros = width - (std::end(digits) - start) - (negative ? 1 : 0);
  for (; zeros > 0 && start - std::begin(digits) > 1; --zeros) *--start = '0';
  if (zeros > 0) {  // wider than the buffer
    if (negative) text += '-';
    text.append(static_cast<std::size_t>(zeros), '0');
  } else if (negative) {
    *--start = '-';
  }
  text.append(start, std::end(digits));
}

}  // namespace rbtk
