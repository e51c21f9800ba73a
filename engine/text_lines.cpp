#include "text_lines.h"

#include "engine_error.h"
#include "file_system.h"

namespace rbtk {

std::size_t FindLineEnd(std::string_view text, std::size_t from) {
  for (std::size_t pos = from; pos < text.size(); ++pos) {
    if (text[pos] == '\r' || text[pos] == '\n') return pos;
  }
  return std::string_view::npos;
}

TextLines SplitTextLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  TextLines lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = FindLineEnd(bytes, start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

TextLines ReadTextLines(const std::string& path) {
  std::string bytes;
  if (!CurrentFileSystem().Read(path, bytes)) throw EngineError(CannotReadMessage(path));
  return SplitTextLines(bytes);
}

void WriteTextLines(const std::string& path, const TextLines& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  if (!CurrentFileSystem().Replace(path, bytes, Persistence::Written)) throw EngineError(CannotWriteMessage(path));
}

}  // namespace rbtk
