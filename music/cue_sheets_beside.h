// What cue sheets beside the audio files tell of them: a ripper (EAC, XLD,
// CUETools) writes one for the CD it rips, naming each file it made. Its
// "REM DISCID" is the CD's CDDB ID; a file that it names with two tracks
// and more holds the whole album (an image).
#pragma once

#include <vector>

#include "audio_file.h"

namespace rbtk {

// Gives each audio file of `library` that a cue sheet among `sheets` names
// (in the sheet's folder) the sheet's disc ID, as the tag "CUE", where it
// has none of its own, and its tracks where it is an image
// (TakeImageTracks). A sheet is UTF-8, else Shift-JIS; one larger than any
// CD's is not read.
void TakeCueSheets(const std::vector<NativePath>& sheets, MusicLibrary& library);

}  // namespace rbtk
