/*
 * Starts a shell command with popen, gathers its standard output, and reports a failed start or
 * non-zero exit as a test failure, still returning what was read.
 */
#include "ffmpeg_output.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace rbtk::testing {

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A quote closes the word, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
  for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

std::string FFmpegOutput(const std::filesystem::path& input, const char* format) {
  return CommandOutput("ffmpeg -nostdin -v error -i " + ShellQuoted(input.string()) + " -f " + format + " -");
}

std::string CommandOutput(const std::string& command) {
  std::FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr) << command;
  std::string out;
  char buffer[4096];
  for (std::size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
  EXPECT_EQ(pipe ? pclose(pipe) : -1, 0) << command;
  return out;
}

}  // namespace rbtk::testing
