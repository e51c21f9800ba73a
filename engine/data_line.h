// The two lexical rules of data files: fields of a line, and disc section
// headers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rbtk {

using DataFields = std::vector<std::string>;

// A key line (one holding "=") gives field 0, the text before the first "=",
// then the text after it split at every ",". Nothing is trimmed and empty
// fields count, so a key line has at least two fields. Any other line gives
// no fields. "=" and "," never occur inside a double-byte character, so the
// search goes by byte.
DataFields SplitDataLine(std::string_view line);

// True when some non-empty entry of `keyList` occurs in `line` first at its
// second character, as a whole character.
bool MatchesKeyList(std::string_view line, const std::vector<std::string>& keyList);

}  // namespace rbtk
