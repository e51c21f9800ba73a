#include "data_line.h"

#include "sjis_text.h"

namespace rbtk {

DataFields SplitDataLine(std::string_view line) {
  DataFields fields;
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return fields;
  fields.emplace_back(line.substr(0, equals));
  std::size_t start = equals + 1;
  for (;;) {
    std::size_t comma = line.find(',', start);
    fields.emplace_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

bool MatchesKeyList(std::string_view line, const std::vector<std::string>& keyList) {
  for (const std::string& entry : keyList) {
    if (FindWhole(line, entry) == 1) return true;
  }
  return false;
}

}  // namespace rbtk
