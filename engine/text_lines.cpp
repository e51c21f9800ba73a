/*
 * Splits text into lines that are views into it, and reads and writes whole text files through the
 * current file system. What is read is cut at its first NUL and then walked by LineWalker, one
 * line per step. What is written is joined in memory first and handed over in one call. A refused
 * read or write becomes an EngineError.
 */
#include "text_lines.h"

#include <cstring>

#include "engine_error.h"
#include "file_system.h"

namespace rbtk {

bool LineWalker::Next(std::string_view& line, std::string_view& end) {
  if (pos_ >= text_.size()) return false;
  const char* data = text_.data();
  // An LF behind pos_ has been used up; one at or after it still serves, however many CR lines
  // come before it.
  if (lf_ == std::string_view::npos || lf_ < pos_) {
    const void* lf = std::memchr(data + pos_, '\n', text_.size() - pos_);
    lf_ = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : text_.size();
  }
  // A CR before that LF ends the line first.
  const void* cr = std::memchr(data + pos_, '\r', lf_ - pos_);
  std::size_t stop = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : lf_;
  // In "a\r\nb" stop is 1 and lf_ is 2, so next is 3 and the end holds both bytes. A CR as the
  // very last byte passes the same test, because lf_ is then the text's size: substr cuts the end
  // to that one byte, and pos_ lands one past the size, which the >= test above allows for.
  std::size_t next = stop == text_.size()                    ? stop
                     : text_[stop] == '\r' && stop + 1 == lf_ ? stop + 2
                                                             : stop + 1;
  line = text_.substr(pos_, stop - pos_);
  end = text_.substr(stop, next - stop);
  pos_ = next;
  return true;
}

std::size_t LineRange::size() const {
  // The lines counted by their ends, which memchr finds: every LF, and every
  // CR that no LF follows (a CR LF counts at its LF); and a last line
  // without an end.
  if (text_.empty()) return 0;
  const char* const end = text_.data() + text_.size();
  std::size_t count = 0;
  for (const char* at = text_.data(); (at = static_cast<const char*>(std::memchr(at, '\n', end - at))); ++at) {
    ++count;
  }
  for (const char* at = text_.data(); (at = static_cast<const char*>(std::memchr(at, '\r', end - at))); ++at) {
    if (at + 1 == end || at[1] != '\n') ++count;
  }
  // end[-1] exists because the empty text has returned already. "a\r\nb\rc" counts one LF, one
  // lone CR and the unended c: 3.
  if (end[-1] != '\n' && end[-1] != '\r') ++count;
  return count;
}

namespace {

// The text that `bytes` hold: up to the first NUL.
std::string_view TextOf(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

void ReadBytes(const std::string& path, std::string& bytes) {
  if (!CurrentFileSystem().Read(path, bytes)) throw EngineError(CannotReadMessage(path));
}

}  // namespace

// bytes_ is declared before text_ and so is initialized first; TextOf needs the string already in
// its final place.
SplitText::SplitText(std::string bytes)
    : bytes_(std::make_unique<const std::string>(std::move(bytes))), text_(TextOf(*bytes_)) {}

SplitText ReadTextFile(const std::string& path) {
  std::string bytes;
  ReadBytes(path, bytes);
  return SplitText(std::move(bytes));
}

LineRange ReadTextFileInto(const std::string& path, std::string& bytes) {
  ReadBytes(path, bytes);
  return LineRange(TextOf(bytes));
}

void WriteTextFile(const std::string& path, std::string_view bytes) {
  if (!CurrentFileSystem().Replace(path, bytes, Persistence::Written)) throw EngineError(CannotWriteMessage(path));
}

std::string JoinedLines(const TextLines& lines, LineEnd end) {
  const std::string_view endBytes = end == LineEnd::CRLF ? "\r\n" : "\n";
  // Summing the sizes first lets the result be allocated once.
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + endBytes.size();
  std::string bytes;
  bytes.reserve(size);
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
