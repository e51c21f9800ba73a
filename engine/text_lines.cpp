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

namespace {

// How many lines SplitTextLines makes of `bytes`, which hold no NUL.
std::size_t CountLines(std::string_view bytes) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < bytes.size(); ++pos) {
    bool crBeforeLf = bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n';
    if ((bytes[pos] == '\n' || bytes[pos] == '\r') && !crBeforeLf) ++count;
  }
  bool lastLineOpen = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
  return count + (lastLineOpen ? 1 : 0);
}

}  // namespace

TextLines SplitTextLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  TextLines lines;
  // Made to size at once: a whole data file is held as lines, and a vector
  // that doubles would hold it twice over while it moves.
  lines.reserve(CountLines(bytes));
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
