// The help requests of the windows, answered by HTML Help: the manual
// rbtk.chm beside the executable, in the viewer of the system's hhctrl.ocx.
#pragma once

#include <windows.h>

#include <string>

#include "shell_services.h"

namespace rbtk {

// What one request asks of the viewer: HH_DISPLAY_TOPIC with a page of the
// manual, HH_DISPLAY_TOC (the contents), or HH_DISPLAY_INDEX with the
// keyword to look up there (empty: none).
struct HtmlHelpCall {
  UINT command;
  std::string page;
  std::string keyword;
};

// The HTML Help counterpart of a WinHelp request: HELP_CONTEXT opens the page
// of its number, HELP_FINDER the contents, HELP_PARTIALKEY the index,
// HELP_HELPONHELP the page on the viewer and HELP_KEY the page of its keyword.
// A number without a page opens the contents, a keyword without one the index
// at that keyword.
HtmlHelpCall ToHtmlHelp(const HelpRequest& request);

// The manual's full path: rbtk.chm in the executable's folder, whatever the
// current folder.
std::wstring HelpFilePath();

// Shows the request in the viewer. The viewer belongs to the program window
// that `owner` belongs to, so that it stays open when a message box that
// asked for it closes. When the manual is missing, or the system has no
// viewer, one message tells the user so instead.
void ShowHtmlHelp(HWND owner, const HelpRequest& request);

// Closes every viewer that the program opened; called before it ends.
void CloseHtmlHelp();

}  // namespace rbtk
