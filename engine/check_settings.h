// The check before a generation run: tidies the path options, validates
// them, opens CD-Words' settings file, makes every missing output folder
// of an enabled format and, for LRC files beside the user's audio files,
// finds the music folder. Shared by every front end, so that each one checks
// alike and says the same.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "generation_settings.h"
#include "ini_file.h"

namespace rbtk {

// One of the text options of GenerationSettings.
using PathOption = std::string GenerationSettings::*;

// Told about a path that trimming changed, after `settings` holds the new
// text. A front end shows it and applies what follows from the change, which
// may alter other paths in `settings` before they are checked.
using TrimmedPathHandler = std::function<void(PathOption, GenerationSettings&)>;

// Returns true when the run may go on. Otherwise it has shown the message of
// the first check that failed (MessageDlg) and returns false; what earlier
// steps did stays done: trimmed paths, created folders, an opened settings
// file.
//
// With FCDWords on, `cdwordsIni` is replaced by the settings file found
// under PathCDWords (the folder's CDWords.ini, or PathCDWords itself), and
// emptied again when that file proves to be no CD-Words settings file. It
// holds another program's entries, so its updates are forced to disk
// (Persistence::Forced).
bool CheckSettings(GenerationSettings& settings, std::unique_ptr<IniFile>& cdwordsIni,
                   const TrimmedPathHandler& onTrimmed = nullptr);

// The music folder of LRC files beside the user's audio files, alone, as
// CheckSettings checks it and as the removal of what this program wrote
// there needs it: settings.PathLRCMusic trimmed, given, and a folder. False
// once the message of what failed was shown.
bool CheckMusicFolder(GenerationSettings& settings);

}  // namespace rbtk
