// Text files as lines: read (SplitText) and written (TextLines).
#pragma once

#include <cstddef>
#include <iterator>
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

// The lines of a text as views into it, each found as a walk reaches it
// (LineWalker): walking them costs no list of lines.
class LineRange {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = const std::string_view&;

    Iterator() = default;  // the end
    explicit Iterator(std::string_view text) : walker_(text) { ++*this; }
    reference operator*() const { return line_; }
    pointer operator->() const { return &line_; }
    Iterator& operator++() {
      std::string_view end;
      atEnd_ = !walker_.Next(line_, end);
      return *this;
    }
    // Only ends compare equal: a walk is compared with its end.
    bool operator==(const Iterator& other) const { return atEnd_ && other.atEnd_; }
    bool operator!=(const Iterator& other) const { return !(*this == other); }

   private:
    LineWalker walker_{{}};
    std::string_view line_;
    bool atEnd_ = true;
  };

  explicit LineRange(std::string_view text) : text_(text) {}
  Iterator begin() const { return Iterator(text_); }
  Iterator end() const { return Iterator(); }
  // Walks the whole text.
  std::size_t size() const;

 private:
  std::string_view text_;
};

// A text held whole, its lines walked as views into it. Lines end at CR LF,
// CR or LF; a line end after the last line adds no empty line; the text ends
// at the first NUL byte.
class SplitText {
 public:
  explicit SplitText(std::string bytes);

  // Valid as long as this object, also after it is moved.
  LineRange Lines() const { return LineRange(text_); }

 private:
  std::unique_ptr<const std::string> bytes_;  // held apart, so that a move keeps the views
  std::string_view text_;                     // of bytes_, to its first NUL
};

// Reads the file at `path` (engine path) as lines. Throws EngineError naming
// the file when it cannot be read.
SplitText ReadTextFile(const std::string& path);
// The same into `bytes`, which a caller reading file after file keeps for
// its room: the lines are views into it, valid while it stays as it is.
LineRange ReadTextFileInto(const std::string& path, std::string& bytes);

// Writes `bytes` into a newly created file (an existing one is replaced
// whole). Throws EngineError naming the file when refused.
void WriteTextFile(const std::string& path, std::string_view bytes);
// How each written line ends: CR LF as Windows programs expect, or LF alone
// for readers that split lines at LF only and keep a CR in the line.
enum class LineEnd { CRLF, LF };

// The lines, each followed by `end`.
std::string JoinedLines(const TextLines& lines, LineEnd end);
// WriteTextFile with each line followed by `end`.
void WriteTextLines(const std::string& path, const TextLines& lines, LineEnd end = LineEnd::CRLF);

}  // namespace rbtk
