// The terminal around rbtk-generate: what arrives as arguments and where text
// goes, each in the terminal's encoding. The program itself works in
// Shift-JIS; one file per platform converts at this edge.
#pragma once

#include <string>
#include <vector>

#include "file_system.h"

namespace rbtk::cli {

enum class Stream { Output, Error };

// The arguments after the program's name, as Shift-JIS. False, with the
// position of the argument (from 1) in `unconvertible`, when one holds a
// character that Shift-JIS cannot write: such a name would reach another
// file.
bool ReadArguments(int argc, char** argv, std::vector<std::string>& arguments, int& unconvertible);

// Writes Shift-JIS `text` to the stream in the terminal's encoding; bytes
// that are no Shift-JIS character show as "?".
void Write(Stream stream, const std::string& text);

// Writes a native path of the user's files exactly, between Shift-JIS
// `before` and `after` as Write writes them, in one write: its bytes on
// POSIX; on Windows its UTF-16 to the console, or in the console's code
// page when redirected ("?" for what that cannot write).
void WritePath(Stream stream, const std::string& before, const NativePath& path, const std::string& after);

bool IsTerminal(Stream stream);

}  // namespace rbtk::cli
