// Decimal integers as data files write them.
#pragma once

#include <string>
#include <string_view>

namespace rbtk {

// An optional sign and one or more decimal digits, nothing else, within the
// range of a 32-bit signed integer. Throws EngineError ("数値ではありません")
// otherwise.
int ParseDecimal(std::string_view text);

// `value` in decimal, at least `width` characters long with zeros filling
// after the sign: what printf's "%0*lld" writes, without its cost, for the
// time stamps and numbers that the writers put on every line. The Append
// form adds it to the end of `text`.
std::string ZeroPadded(long long value, int width);
// The digit of a value of 0 to 9: for numbers made in place.
constexpr char DecimalDigit(long long value) { return static_cast<char>('0' + value); }
void AppendZeroPadded(std::string& text, long long value, int width);

}  // namespace rbtk
