// The window's way back (the menu item RemoveLyrics1): what this program
// wrote under the music folder of the LRC page, the LRC files and lyrics
// tags, found behind the progress dialog, shown, and removed once the user
// agrees.
#pragma once

#include <windows.h>

#include "generation_command.h"
#include "progress_dialog.h"

namespace rbtk {

// Checks the music folder, scans it, asks the user about what it found and
// removes that, telling what could not be removed. Does nothing while a run
// is under way.
void RunRemovalCommand(OptionView& options, TAbortBox& progress, GenerationState& state);

}  // namespace rbtk
