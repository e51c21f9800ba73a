#include "text_lines.h"

#include <cstring>

#include "engine_error.h"
#include "file_system.h"

namespace rbtk {

bool LineWalker::Next(std::string_view& line, std::string_view& end) {
  if (pos_ >= text_.size()) return false;
  const char* data = text_.data();
  if (lf_ == std::string_view::npos || lf_ < pos_) {
    const void* lf = std::memchr(data + pos_, '\n', text_.size() - pos_);
    lf_ = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : text_.size();
  }
  // A CR before that LF ends the line first.
  const void* cr = std::memchr(data + pos_, '\r', lf_ - pos_);
  std::size_t stop = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : lf_;
  std::size_t next = stop == text_.size()                    ? stop
                     : text_[stop] == '\r' && stop + 1 == lf_ ? stop + 2
                                                             : stop + 1;
  line = text_.substr(pos_, stop - pos_);
  end = text_.substr(stop, next - stop);
  pos_ = next;
  return true;
}

std::size_t LineRange::size() const {
  std::size_t count = 0;
  std::string_view line;
  std::string_view end;
  for (LineWalker walker(text_); walker.Next(line, end);) ++count;
  return count;
}

SplitText::SplitText(std::string bytes) : bytes_(std::make_unique<const std::string>(std::move(bytes))) {
  text_ = std::string_view(*bytes_);
  text_ = text_.substr(0, text_.find('\0'));
}

SplitText ReadTextFile(const std::string& path) {
  std::string bytes;
  if (!CurrentFileSystem().Read(path, bytes)) throw EngineError(CannotReadMessage(path));
  return SplitText(std::move(bytes));
}

void WriteTextFile(const std::string& path, std::string_view bytes) {
  if (!CurrentFileSystem().Replace(path, bytes, Persistence::Written)) throw EngineError(CannotWriteMessage(path));
}

std::string JoinedLines(const TextLines& lines, LineEnd end) {
  const std::string_view endBytes = end == LineEnd::CRLF ? "\r\n" : "\n";
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += endBytes;
  }
  return bytes;
}

void WriteTextLines(const std::string& path, const TextLines& lines, LineEnd end) {
  WriteTextFile(path, JoinedLines(lines, end));
}

}  // namespace rbtk
