// The disc IDs that cue sheets beside the audio files give them: a ripper
// (EAC, XLD, CUETools) writes one for the CD it rips, naming each file it
// made, and its "REM DISCID" is the CD's CDDB ID.
#pragma once

#include <vector>

#include "audio_file.h"

namespace rbtk {

// Gives each audio file of `library` that a cue sheet among `sheets` names
// (in the sheet's folder) and that has no disc ID of its own the sheet's,
// as the tag "CUE". A sheet is UTF-8, else Shift-JIS; one larger than any
// CD's is not read.
void TakeDiscIdsOfCueSheets(const std::vector<NativePath>& sheets, MusicLibrary& library);

}  // namespace rbtk
