// Messages that name files of the user's music library, one to a line.
#pragma once

#include <string>
#include <vector>

#include "file_system.h"

namespace rbtk {

// The first ten of `files`, a line each, and how many more there are:
// Shift-JIS, each line ending in "\n".
std::string PathLines(const std::vector<NativePath>& files);

// A warning, where `files` is not empty: the files (PathLines), then `why`.
void ShowPathsWarning(const std::vector<NativePath>& files, const std::string& why, int helpContext);

}  // namespace rbtk
