// The terminal on Linux speaks UTF-8.
#include <unistd.h>

#include <cstdio>

#include "platform/posix_text.h"
#include "terminal.h"

namespace rbtk::cli {
namespace {

std::FILE* File(Stream stream) { return stream == Stream::Output ? stdout : stderr; }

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
  Recode("UTF-8", "CP932", text, utf8, '?');
  std::fwrite(utf8.data(), 1, utf8.size(), File(stream));
  std::fflush(File(stream));
}

void WritePath(Stream stream, const std::string& before, const NativePath& path, const std::string& after) {
  std::string utf8;
  Recode("UTF-8", "CP932", before, utf8, '?');
  utf8 += path.native();
  std::string end;
  Recode("UTF-8", "CP932", after, end, '?');
  utf8 += end;
  std::fwrite(utf8.data(), 1, utf8.size(), File(stream));
  std::fflush(File(stream));
}

bool IsTerminal(Stream stream) { return isatty(fileno(File(stream))) != 0; }

}  // namespace rbtk::cli
