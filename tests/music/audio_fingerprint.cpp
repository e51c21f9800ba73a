/*
 * Runs the fingerprint command on a file and splits its output into named values for tests to
 * compare.
 */
#include "audio_fingerprint.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ffmpeg_output.h"

namespace rbtk::testing {

std::map<std::string, std::string> AudioFingerprint(const std::filesystem::path& file,
                                                    const std::filesystem::path& picture) {
  std::string command = RBTK_AUDIO_FINGERPRINT;
  if (!picture.empty()) command += " --add-picture " + ShellQuoted(picture.string());
  std::istringstream lines(CommandOutput(command + " " + ShellQuoted(file.string())));
  std::map<std::string, std::string> values;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t space = line.find(' ');
    // Cut at the first space only, as the value may hold more: `info {"a": 1}` gives "info" and
    // `{"a": 1}`.
    values[line.substr(0, space)] = line.substr(space + 1);
  }
  EXPECT_EQ(values.size(), 7u) << file;
  return values;
}

// Escapes line feeds, quotes and backslashes; other bytes pass unchanged.
std::string JsonList(const std::string& text) {
  std::string json = "[\"";
  for (char ch : text) {
    if (ch == '\n') {
      json += "\\n";
    } else {
      if (ch == '"' || ch == '\\') json += '\\';
      json += ch;
    }
  }
  return json + "\"]";
}

}  // namespace rbtk::testing
