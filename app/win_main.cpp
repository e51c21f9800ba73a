// rbtk.exe: start-up of the program. It takes no command-line arguments.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <exception>

#include "error_display.h"
#include "html_help.h"
#include "message_dialog.h"
#include "program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // The shell's folder dialog and its address opening need COM.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES |
                                                     ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  rbtk::MessageDialogPresenter messages;
  rbtk::SetMessagePresenter(&messages);
  try {
    rbtk::ProgramWindows windows = rbtk::CreateProgramWindows(instance);
    rbtk::RunMessageLoop(windows);
  } catch (const std::exception& failure) {
    // A failure of start-up or of the loop itself ends the program after
    // showing its message; the exit code stays 0.
    rbtk::ShowError(failure);
  }
  rbtk::CloseHtmlHelp();
  CoUninitialize();
  return 0;
}
