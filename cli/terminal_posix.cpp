// The terminal on Linux speaks UTF-8.
#include <unistd.h>

#include <cstdio>

#include "cp932_unicode.h"
#include "platform/posix_text.h"
#include "terminal.h"

namespace rbtk::cli {
namespace {

std::FILE* File(Stream stream) { return stream == Stream::Output ? stdout : stderr; }

// Appends Shift-JIS `text` to `utf8` as glibc's iconv "CP932" gives it, each
// byte without a character shown as "?": the engine's table, which is
// iconv's but for the single byte 80 (U+0080, which no other code gives),
// at a tenth of iconv's cost for each row of a table.
void AppendShown(std::string_view text, std::string& utf8) {
  const std::size_t start = utf8.size();
  while (!text.empty()) {
    std::size_t failedAt = 0;
    if (AppendUtf8FromCp932(text, utf8, &failedAt)) break;
    utf8 += '?';
    text.remove_prefix(failedAt + 1);
  }
  for (std::size_t at = utf8.find("\xC2\x80", start); at != std::string::npos; at = utf8.find("\xC2\x80", at)) {
    utf8.replace(at, 2, "?");
  }
}

}  // namespace

bool ReadArguments(int argc, char** argv, std::vector<std::string>& arguments, int& unconvertible) {
  arguments.clear();
  for (int i = 1; i < argc; ++i) {
    std::string converted;
    if (!Recode("CP932", "UTF-8", argv[i], converted)) {
      unconvertible = i;
      return false;
    }
    arguments.push_back(converted);
  }
  return true;
}

void Write(Stream stream, const std::string& text) {
  std::string utf8;
  AppendShown(text, utf8);
  std::fwrite(utf8.data(), 1, utf8.size(), File(stream));
  std::fflush(File(stream));
}

void WritePath(Stream stream, const std::string& before, const NativePath& path, const std::string& after) {
  std::string utf8;
  AppendShown(before, utf8);
  utf8 += path.native();
  AppendShown(after, utf8);
  std::fwrite(utf8.data(), 1, utf8.size(), File(stream));
  std::fflush(File(stream));
}

bool IsTerminal(Stream stream) { return isatty(fileno(File(stream))) != 0; }

}  // namespace rbtk::cli
