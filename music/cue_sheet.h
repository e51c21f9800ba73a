// A cue sheet, as rippers write it beside the audio files of a CD (EAC,
// XLD, CUETools) or into a tag (CUESHEET): what the scan takes from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rbtk {

// Texts are UTF-8, as the sheet is read; empty where it gives none.
struct CueTrack {
  int number = 0;
  std::string title;
  std::string performer;
  // Its "INDEX 01", where the track itself starts after any pregap, in CD
  // frames (1/75 s) from the start of its file; -1 where it has none.
  long long start = -1;
};

struct CueFile {
  std::string name;  // as its "FILE" line names it
  std::vector<CueTrack> tracks;  // in the sheet's order
};

struct CueSheet {
  std::string discId;     // its "REM DISCID", upper case
  std::string title;      // the album's: the "TITLE" before the first track
  std::string performer;  // the album's, as title
  std::vector<CueFile> files;  // one per "FILE" line, in order
};

// The cue sheet `text` (UTF-8), its lines ending in CR LF or LF; what it
// does not hold is empty.
CueSheet ReadCueSheet(std::string_view text);

// The tracks of a file that holds a whole album (an image), where `file` is
// one: two tracks and more, each with its start, numbered and starting in
// order, the last one before `lengthInFrames`, the file's length in CD
// frames. Empty where it is none.
std::vector<CueTrack> ImageTracksOf(const CueFile& file, long long lengthInFrames);

}  // namespace rbtk
