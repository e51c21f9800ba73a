#include "data_line.h"

#include <algorithm>

#include "sjis_text.h"

namespace rbtk {

void SplitDataLine(std::string_view line, DataFields& fields) {
  fields.clear();
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  fields.push_back(line.substr(0, equals));
  std::size_t start = equals + 1;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1) {
    fields.push_back(line.substr(start, comma - start));
  }
  fields.push_back(line.substr(start));
}

DiscKeyList::DiscKeyList(const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    if (!entry.empty() && entries_.insert(entry).second) lengths_.push_back(entry.size());
  }
  std::sort(lengths_.begin(), lengths_.end());
  lengths_.erase(std::unique(lengths_.begin(), lengths_.end()), lengths_.end());
}

bool DiscKeyList::Matches(std::string_view line) const {
  // The second character begins at byte 1 only after a single-byte first one.
  if (line.size() < 2 || CharLength(line, 0) != 1) return false;
  // An entry of length n that stands at byte 1 stands at byte 0 as well, and
  // so is found there first, exactly when bytes 0 to n are one byte repeated.
  std::size_t repeated = 0;
  while (repeated + 1 < line.size() && line[repeated + 1] == line[0]) ++repeated;
  for (std::size_t length : lengths_) {
    if (length >= line.size()) break;
    if (length > repeated && entries_.count(std::string(line.substr(1, length)))) return true;
  }
  return false;
}

}  // namespace rbtk
