// The options of rbtk-generate, read from its arguments.
#pragma once

#include <string>
#include <vector>

#include "generation_settings.h"

namespace rbtk::cli {

struct CommandLine {
  GenerationSettings settings;
  std::vector<std::string> dataFiles;  // engine paths
  bool ignoreRecommended = false;      // answer Ignore to "a newer program is recommended"
  bool check = false;                  // report every problem of the data files, write nothing
  bool quiet = false;
  // List (with check) or remove what this program wrote under the folder
  // settings.PathLRCMusic; no data file or source disc is read.
  bool removeLyrics = false;
  bool help = false;
  bool version = false;
};

// `arguments` are the program's arguments without its name, as Shift-JIS.
// Paths become engine paths: every "/" turns into "\". Returns false and
// sets `error` (Shift-JIS, one line) for arguments that do not fit.
bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& result, std::string& error);

// The text of --help, Shift-JIS.
std::string UsageText();

}  // namespace rbtk::cli
