// A cue sheet, as rippers write it beside the audio files of a CD (EAC,
// XLD, CUETools) or into a tag (CUESHEET): what the scan takes from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rbtk {

struct CueSheet {
  std::string discId;               // its "REM DISCID", upper case; empty where none
  std::vector<std::string> files;   // the names of its "FILE" lines, in order
};

// The cue sheet `text` (UTF-8), its lines ending in CR LF or LF; what it
// does not hold is empty.
CueSheet ReadCueSheet(std::string_view text);

}  // namespace rbtk
