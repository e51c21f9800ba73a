// The settings store: the options kept in the registry of the current user
// from one start of the program to the next, under "software\Quenwood\rbtk"
// and its subkeys "CDWords", "DSMP", "Winamp" and "LRC", with the main
// window's place. Its functions work on GenerationSettings alone, never on a
// window; each shows its own message (a plain message box) when the registry
// fails it.
#pragma once

#include <cstdint>
#include <optional>

#include "generation_settings.h"

namespace rbtk {

// The main window's place as the store gives it: each edge that was read.
struct StoredPlace {
  std::optional<std::int32_t> top;
  std::optional<std::int32_t> left;
};

// Reads the store into `settings`, which holds the first-start values
// beforehand: what is not read keeps them. A value that cannot be read ends
// the reading there, with the message "一部読み込めなかったレジストリがあります";
// what was read stays. A missing settings key or subkey is passed over
// silently, and so is a missing value of an option that the layout gained
// later (Added in generation_options.h). Settings of the earlier layout
// (stored before "Version" reached 10000000) give their two CD-Words paths,
// which are deleted from the store at once, and nothing more.
StoredPlace LoadSettings(GenerationSettings& settings);

// An empty DSMP output folder is taken from the installed DSMP program's own
// settings, whether DSMP output is on or not; a stored folder is never
// replaced. This only saves typing, so a DSMP installation whose key cannot
// be read leaves the folder empty, silently.
void DiscoverDSMPFolder(GenerationSettings& settings);

// Writes every option, the window's place (screen pixels) and this program's
// version into the store, creating its keys. A key that cannot be opened is
// passed over silently; a write that fails ends the saving there, with the
// message "レジストリに書き込めません", and what was written stays.
void SaveSettings(const GenerationSettings& settings, std::int32_t top, std::int32_t left);

// Deletes the settings key with its subkeys, if it exists, and says
// "レジストリが削除できません" when that fails. Its parent key stays.
void DeleteSettings();

// A stored top or left `edge` of a window `extent` pixels tall or wide,
// moved back so that the window's far edge stays on a screen `screenExtent`
// pixels tall or wide. There is no lower bound: a negative edge stays.
long EdgeOnScreen(std::int32_t edge, long extent, long screenExtent);

}  // namespace rbtk
