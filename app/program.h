// Start-up: the program's three windows, created once and kept until the end.
#pragma once

#include <windows.h>

#include <memory>

#include "about_box.h"
#include "main_window.h"
#include "progress_dialog.h"

namespace rbtk {

struct ProgramWindows {
  std::unique_ptr<TForm1> Form1;
  std::unique_ptr<TAboutBox> AboutBox;
  std::unique_ptr<TAbortBox> AbortBox;
};

// Creates, in this order and all hidden, the main window (whose FormCreate
// runs now), the About box and the progress dialog.
ProgramWindows CreateProgramWindows(HINSTANCE instance);

// Shows the main window and runs the message loop until it has closed.
void RunMessageLoop(const ProgramWindows& windows);

}  // namespace rbtk
