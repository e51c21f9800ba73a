// TextLines: a text file as an ordered list of lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rbtk {

using TextLines = std::vector<std::string>;

// Where the line that holds `from` ends: the first CR or LF at or after
// `from`, or npos. (A byte loop: find_first_of costs a memchr per byte.)
std::size_t FindLineEnd(std::string_view text, std::size_t from);

// Lines end at CR LF, CR or LF; a line end after the last line adds no empty
// line; the text ends at the first NUL byte.
TextLines SplitTextLines(std::string_view bytes);

// Reads the file at `path` (engine path) as lines. Throws EngineError naming
// the file when it cannot be read.
TextLines ReadTextLines(const std::string& path);

// Writes each line followed by CR LF into a newly created file (an existing one
// is replaced whole). Throws EngineError naming the file when refused.
void WriteTextLines(const std::string& path, const TextLines& lines);

}  // namespace rbtk
