#include "cue_sheet.h"

#include <algorithm>

#include "disc_toc.h"

namespace rbtk {
namespace {

// The rest of `line` after `command` and the spaces after it, where the
// line is that command.
bool After(std::string_view line, std::string_view command, std::string_view& rest) {
  if (line.substr(0, command.size()) != command || line.size() == command.size() || line[command.size()] != ' ') {
    return false;
  }
  rest = line.substr(std::min(line.find_first_not_of(' ', command.size()), line.size()));
  return true;
}

// FILE's name: in double quotes, or up to the next space.
std::string FileName(std::string_view rest) {
  if (!rest.empty() && rest.front() == '"') {
    const std::size_t close = rest.find('"', 1);
    return close == std::string_view::npos ? std::string() : std::string(rest.substr(1, close - 1));
  }
  return std::string(rest.substr(0, rest.find(' ')));
}

}  // namespace

CueSheet ReadCueSheet(std::string_view text) {
  CueSheet sheet;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    std::string_view rest;
    if (After(line, "REM DISCID", rest) && sheet.discId.empty()) {
      sheet.discId = CddbIdAtStart(rest);
    } else if (After(line, "FILE", rest)) {
      if (std::string name = FileName(rest); !name.empty()) sheet.files.push_back(std::move(name));
    }
  }
  return sheet;
}

}  // namespace rbtk
