// The Shift-JIS helpers and TextLines on arbitrary bytes. The first byte
// splits the rest into a text and a needle.
//
// Besides the sanitizers' findings, an input is a finding when a helper
// breaks its stated contract: a position that is no character boundary, a
// backslash pair left after CollapseBackslashes, a trim that leaves a space
// or control byte at an end, or lines that do not come back as they went out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "sjis_text.h"
#include "text_lines.h"

namespace rbtk::fuzz {
namespace {

// Whether each position of `text` begins a character; the end counts.
std::vector<bool> Boundaries(std::string_view text) {
  std::vector<bool> boundary(text.size() + 1, false);
  for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) {
    std::size_t length = CharLength(text, pos);
    if (length != 1 && length != 2) Finding("a character of length " + std::to_string(length));
    boundary[pos] = true;
  }
  boundary[text.size()] = true;
  return boundary;
}

void CheckFinds(std::string_view text, std::string_view needle) {
  std::vector<bool> boundary = Boundaries(text);
  for (std::size_t from = 0, found; !needle.empty(); from = found + CharLength(text, found)) {
    found = FindWhole(text, needle, from);
    if (found == std::string::npos) break;
    if (found < from || !boundary[found] || text.compare(found, needle.size(), needle) != 0) {
      Finding("FindWhole found no whole occurrence");
    }
  }
  std::size_t last = FindLastWhole(text, '\\');
  if (last != std::string::npos && (!boundary[last] || text[last] != '\\' || CharLength(text, last) != 1)) {
    Finding("FindLastWhole found no backslash of its own");
  }
  ReplaceAllWhole(text, needle, "\\");
}

void CheckTrimAndCollapse(std::string_view text) {
  std::string trimmed = TrimControls(text);
  auto space = [](char ch) { return static_cast<unsigned char>(ch) <= 0x20; };
  if (!trimmed.empty() && (space(trimmed.front()) || space(trimmed.back()))) Finding("a space left by TrimControls");

  std::string collapsed = CollapseBackslashes(text);
  if (FindWhole(collapsed, "\\\\") != std::string::npos) Finding("a backslash pair left by CollapseBackslashes");
  if (CollapseBackslashes(collapsed) != collapsed) Finding("CollapseBackslashes is not done in one pass");
}

void CheckLines(std::string_view bytes) {
  SplitText split{std::string(bytes)};
  TextLines lines(split.Lines().begin(), split.Lines().end());
  for (const std::string& line : lines) {
    if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) Finding("a line holds a line end or NUL");
  }
  const std::string path = "lines.txt";
  WriteTextLines(path, lines);
  SplitText read = ReadTextFile(path);
  if (!std::equal(read.Lines().begin(), read.Lines().end(), lines.begin(), lines.end())) {
    Finding("lines do not read back as written");
  }
}

}  // namespace
}  // namespace rbtk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rbtk::fuzz;
  InputFiles files;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) return 0;
  std::size_t needleSize = static_cast<unsigned char>(input[0]) % 8;
  input.remove_prefix(1);
  std::string_view needle = input.substr(0, needleSize);
  std::string_view text = input.substr(needle.size());
  CheckFinds(text, needle);
  CheckTrimAndCollapse(text);
  CheckLines(input);
  return 0;
}
