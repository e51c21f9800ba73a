// The two lexical rules of data files: fields of a line, and disc section
// headers.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace rbtk {

// Views into the line they were split from.
using DataFields = std::vector<std::string_view>;

// A key line (one holding "=") gives field 0, the text before the first "=",
// then the text after it split at every ",". Nothing is trimmed and empty
// fields count, so a key line has at least two fields. Any other line gives
// no fields. "=" and "," never occur inside a double-byte character, so the
// search goes by byte.
//
// OUT fields: the fields, as views into `line`, in the vector that held the
// previous line's, so that a line costs no allocation.
void SplitDataLine(std::string_view line, DataFields& fields);

// The entries of a "Keys" line, by which disc section headers are told.
class DiscKeyList {
 public:
  DiscKeyList() = default;
  explicit DiscKeyList(const std::vector<std::string>& entries);

  // True when some non-empty entry occurs in `line` first at its second
  // character, as a whole character. Costs one lookup per distinct entry
  // length below the line's length, not a search of the line per entry: a
  // data file with a great many keys and long lines is read as quickly as
  // any other.
  bool Matches(std::string_view line) const;

 private:
  std::unordered_set<std::string> entries_;  // the non-empty ones
  std::vector<std::size_t> lengths_;         // their distinct lengths, ascending
};

}  // namespace rbtk
