// Decimal integers as data files write them.
#pragma once

#include <string>
#include <string_view>

namespace rbtk {

// An optional sign and one or more decimal digits, nothing else, within the
// range of a 32-bit signed integer. Throws EngineError ("数値ではありません")
// otherwise.
int ParseDecimal(std::string_view text);

}  // namespace rbtk
