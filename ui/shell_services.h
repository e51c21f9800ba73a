// The services of the Windows shell that the windows ask for: the folder
// dialog, help and opening an address. They pass through this one table so
// that the window tests can answer the folder dialog and record help requests
// instead of starting a help viewer or a browser. All texts are Shift-JIS.
#pragma once

#include <windows.h>

#include <string>

namespace rbtk {

// One help request of the manual, as WinHelp's commands say it: the command
// (HELP_CONTEXT, HELP_FINDER, HELP_PARTIALKEY, HELP_HELPONHELP, HELP_KEY) and
// its datum: the context number, or the keyword for the two keyword commands
// (datum then 0). Windows' own services answer it with HTML Help (html_help.h).
struct HelpRequest {
  unsigned command = 0;
  unsigned long datum = 0;
  std::string keyword;
};

struct ShellServices {
  // The shell's folder dialog (SelectFolder): true when the user confirmed a
  // folder, which is then in `path`; `path` is the folder selected at first.
  bool (*selectFolder)(HWND owner, const std::string& prompt, std::string& path);
  void (*showHelp)(HWND owner, const HelpRequest& request);
  // Opens a web or "mailto:" address with the shell's verb "open".
  void (*openAddress)(HWND owner, const std::string& address);
};

// The services in use: Windows' own unless replaced.
const ShellServices& Shell();

// Replaces the services for the rest of the process (or until the next call)
// and returns the previous ones.
ShellServices SetShellServices(const ShellServices& services);

}  // namespace rbtk
