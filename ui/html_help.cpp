/*
 * Turns WinHelp-style requests into HTML Help calls on the program's manual. ShowHtmlHelp checks
 * that the manual exists, obtains the viewer, translates the request and makes the call; a missing
 * manual or viewer ends in a message box instead. The viewer's entry point is kept in one
 * variable, which CloseHtmlHelp also uses.
 */
#include "html_help.h"

#include <htmlhelp.h>

#include "application.h"
#include "executable_path.h"
#include "help_topics.h"
#include "message_catalog.h"
#include "message_dlg.h"
#include "platform/windows_text.h"

namespace rbtk {
namespace {

using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

// hhctrl.ocx is loaded from the system folder when help is first asked for,
// never from the program's or the current folder.
HtmlHelpFunction loadedViewer = nullptr;

// Only success is remembered, so a failed load is tried again at the next request. The module is
// never freed, which keeps the stored pointer valid.
HtmlHelpFunction Viewer() {
  if (!loadedViewer) {
    wchar_t system[MAX_PATH];
    UINT length = GetSystemDirectoryW(system, MAX_PATH);
    // When the buffer is too small, the result is the size needed, not a length written, so the
    // buffer can't be used.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    HMODULE module = LoadLibraryW((std::wstring(system, length) + L"\\hhctrl.ocx").c_str());
    if (module) {
      loadedViewer = reinterpret_cast<HtmlHelpFunction>(
          reinterpret_cast<void*>(GetProcAddress(module, "HtmlHelpW")));
    }
  }
  return loadedViewer;
}

bool IsFile(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// An unknown context number or command falls through to the table of contents. A keyword without a
// page of its own opens the index at that keyword.
HtmlHelpCall ToHtmlHelp(const HelpRequest& request) {
  switch (request.command) {
    case HELP_CONTEXT:
      if (const char* page = ContextTopic(request.datum)) return {HH_DISPLAY_TOPIC, page, {}};
      break;
    case HELP_HELPONHELP:
      return {HH_DISPLAY_TOPIC, kViewerTopic, {}};
    case HELP_KEY:
      if (const char* page = KeywordTopic(request.keyword)) return {HH_DISPLAY_TOPIC, page, {}};
      return {HH_DISPLAY_INDEX, {}, request.keyword};
    case HELP_PARTIALKEY:
      return {HH_DISPLAY_INDEX, {}, request.keyword};
  }
  return {HH_DISPLAY_TOC, {}, {}};
}

std::wstring HelpFilePath() { return ExecutableFolder() + L"\\" + ToWide(kHelpFileName); }

void ShowHtmlHelp(HWND owner, const HelpRequest& request) {
  std::wstring manual = HelpFilePath();
  if (!IsFile(manual)) {
    MessageDlg(MessageText<MessageId::NoManual>(FromWide(manual)), MessageType::Error, kButtonOk, 0);
    return;
  }
  HtmlHelpFunction viewer = Viewer();
  if (!viewer) {
    MessageDlg(MessageText<MessageId::NoHtmlHelp>(), MessageType::Error, kButtonOk, 0);
    return;
  }
  HtmlHelpCall call = ToHtmlHelp(request);
  std::wstring target = manual;
  // A page inside the manual is addressed as rbtk.chm::/viewer.html; without one, the target is
  // the file alone.
  if (!call.page.empty()) target += L"::/" + ToWide(call.page);
  std::wstring keyword = ToWide(call.keyword);
  // Climbs from a dialog or control to the window at the top of its owner chain, so help is not
  // tied to a dialog that may close sooner.
  HWND programWindow = owner ? GetAncestor(owner, GA_ROOTOWNER) : nullptr;
  viewer(programWindow, target.c_str(), call.command,
         keyword.empty() ? 0 : reinterpret_cast<DWORD_PTR>(keyword.c_str()));
}

void CloseHtmlHelp() {
  // Without a loaded viewer no help window was opened through it, so there is nothing to close and
  // no reason to load it.
  if (loadedViewer) loadedViewer(nullptr, nullptr, HH_CLOSE_ALL, 0);
}

}  // namespace rbtk
