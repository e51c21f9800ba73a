/*
 * Builds the main window first, since the other two take its handle, then runs the loop that
 * serves all three.
 */
#include "program.h"

namespace rbtk {

ProgramWindows CreateProgramWindows(HINSTANCE instance) {
  ProgramWindows windows;
  windows.Form1 = std::make_unique<TForm1>(instance);
  windows.AboutBox = std::make_unique<TAboutBox>(instance, windows.Form1->Handle());
  windows.AbortBox = std::make_unique<TAbortBox>(instance, windows.Form1->Handle());
  // Ownership stays in `windows`; returning it moves the unique_ptrs, not the boxes, so these
  // pointers hold.
  windows.Form1->SetAboutBox(windows.AboutBox.get());
  windows.Form1->SetAbortBox(windows.AbortBox.get());
  return windows;
}

void RunMessageLoop(const ProgramWindows& windows) {
  HWND form = windows.Form1->Handle();
  HWND abortBox = windows.AbortBox->Handle();
  ShowWindow(form, SW_SHOWNORMAL);
  MSG message;
  // Ends on WM_QUIT (0) and on an error (-1).
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // IsDialogMessageW dispatches what it accepts; going on would deliver it twice.
    if (windows.Form1->SwitchPageByKey(message) || IsDialogMessageW(form, &message) ||
        IsDialogMessageW(abortBox, &message)) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace rbtk
