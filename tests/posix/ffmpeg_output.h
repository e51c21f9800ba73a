// FFmpeg (Debian package ffmpeg) run by the tests as a reader that no one
// here wrote.
#pragma once

#include <filesystem>
#include <string>

namespace rbtk::testing {

// `text` as one word of the shell, in single quotes.
std::string ShellQuoted(const std::string& text);

// What the shell command `command` writes to standard output; the test fails
// where the command does.
std::string CommandOutput(const std::string& command);

// What FFmpeg writes to standard output when it turns `input` into `format`
// ("srt", "ffmetadata", ...); the test fails where FFmpeg does.
std::string FFmpegOutput(const std::filesystem::path& input, const char* format);

}  // namespace rbtk::testing
