// Text files as lines: read (SplitText) and written (TextLines).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rbtk {

using TextLines = std::vector<std::string>;

// Walks a text line by line; lines end at CR LF, CR or LF. A step costs its
// line, not the rest of the text: line ends are found with memchr, and the
// next LF is remembered, so that a text of CR-only lines is still read once.
class LineWalker {
 public:
  explicit LineWalker(std::string_view text) : text_(text) {}

  // OUT line, end: the next line and its end ("\r\n", "\n", "\r", or empty
  // for a last line without one), both views into the text. False when no
  // line is left.
  bool Next(std::string_view& line, std::string_view& end);

 private:
  std::string_view text_;
  std::size_t pos_ = 0;  // where the next line starts
  // The first LF at or after pos_ (the text's size when there is none), or
  // npos before the first search.
  std::size_t lf_ = std::string_view::npos;
};

// A text held whole, with its lines as views into it: the text is one
// allocation and the list of lines another; a line costs none of its own.
// Lines end at CR LF, CR or LF; a line end after the last line adds no empty
// line; the text ends at the first NUL byte.
class SplitText {
 public:
  explicit SplitText(std::string bytes);

  // Valid as long as this object, also after it is moved.
  const std::vector<std::string_view>& Lines() const { return lines_; }

 private:
  std::unique_ptr<const std::string> bytes_;  // held apart, so that a move keeps the views
  std::vector<std::string_view> lines_;
};

// Reads the file at `path` (engine path) as lines. Throws EngineError naming
// the file when it cannot be read.
SplitText ReadTextFile(const std::string& path);

// Writes `bytes` into a newly created file (an existing one is replaced
// whole). Throws EngineError naming the file when refused.
void WriteTextFile(const std::string& path, std::string_view bytes);
// WriteTextFile with each line followed by CR LF.
void WriteTextLines(const std::string& path, const TextLines& lines);

}  // namespace rbtk
