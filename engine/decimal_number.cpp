#include "decimal_number.h"

#include <cstdint>
#include <limits>

#include "engine_error.h"

namespace rbtk {

int ParseDecimal(std::string_view text) {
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
  if (!valid) throw EngineError("数値ではありません「" + std::string(text) + "」");
  return static_cast<int>(negative ? -value : value);
}

}  // namespace rbtk
