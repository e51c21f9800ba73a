// The generation command of the main window (Button_Run and the menu item
// New1): the check of the options, the choice of data files, and the run over
// them behind the progress dialog.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "check_settings.h"
#include "generation_settings.h"
#include "ini_file.h"
#include "progress_dialog.h"

namespace rbtk {

// The options as the window that starts the command holds them.
class OptionView {
 public:
  // The options as the window shows them now.
  virtual GenerationSettings ReadSettings() const = 0;
  // Puts a path that the check trimmed back where the user sees it, as if
  // the user had typed it, so that the window's rules on changed options run
  // (they may change other options) before the next path is checked.
  virtual void ShowTrimmedPath(PathOption path, const std::string& text) = 0;

 protected:
  ~OptionView() = default;
};

// What lasts from one run of the command to the next; the main window keeps
// it.
struct GenerationState {
  // CD-Words' settings file as the last check opened it, kept for the run.
  std::unique_ptr<IniFile> cdwordsIni;
  // The run-wide stop flag: the progress dialog's abort button and the
  // interpreter's fatal errors set it; the interpreter clears it when it
  // starts on a data file.
  bool abortRequested = false;
  // A run is under way: `owner` is disabled, and may not close meanwhile.
  bool running = false;
};

// Button_RunClick: checks the options, lets the user choose data files in a
// dialog owned by `owner`, and runs over them with `progress` shown. Every
// problem is reported here with its message. Does nothing while a run is
// under way.
void RunGenerationCommand(HWND owner, OptionView& options, TAbortBox& progress, GenerationState& state);

}  // namespace rbtk
