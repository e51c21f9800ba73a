// Looks at the windows of a running rbtk.exe from another process of the same
// Wine prefix, for tests that start the program itself; the program may be
// the 32-bit build. Checks what a user sees and prints what it found; exits 1
// when a check fails. Only what the window system hands between processes is
// used: no message whose answer lies in the program's memory, which 32-bit
// Wine under QEMU does not let another process reach (the tab captions are
// thus left to the window tests).
//   window_probe main-window   the caption, the pages shown in turn, a
//                              sample of control captions, and that every
//                              caption fits in the window's font
//   window_probe options       prints the options that the main window shows,
//                              one "name=value" line each (1 or 0 for a box)
//   window_probe about-box     the version that the shown About box reads
//                              from the running executable
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <iterator>
#include <string>

#include "../ui/caption_fit.h"
#include "../ui/main_window_captions.h"
#include "about_box_ids.h"
#include "main_window_ids.h"
#include "platform/windows_text.h"
#include "program_version.h"
#include "window_text.h"

namespace rbtk::test {
namespace {

int failures = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "window probe: %s\n", what.c_str());
  ++failures;
}

std::string Utf8(const std::wstring& text) {
  int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), length, nullptr, nullptr);
  bytes.pop_back();
  return bytes;
}

void ExpectText(const std::wstring& found, const std::wstring& expected, const std::string& what) {
  if (found != expected) Fail(what + ": \"" + Utf8(found) + "\", expected \"" + Utf8(expected) + "\"");
}

// The text of a control of another process as the control itself holds it:
// GetWindowText would give only the caption that the window system keeps,
// which typing into an edit does not change.
std::wstring ControlText(HWND control) {
  wchar_t text[512] = {};
  SendMessageW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
  return text;
}

struct Search {
  std::wstring caption;
  int control;
  HWND found;
};

// A named callback: 32-bit Windows wants __stdcall, which a lambda is not.
BOOL CALLBACK FindShownWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (!IsWindowVisible(window) || GetWideText(window) != search->caption) return TRUE;
  if (!GetDlgItem(window, search->control)) return TRUE;
  search->found = window;
  return FALSE;
}

// The shown top-level window with this caption that holds the control `id`
// (the plain message boxes share the main window's caption).
HWND ShownWindow(const std::wstring& caption, int id) {
  Search search{caption, id, nullptr};
  EnumWindows(FindShownWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BOOL CALLBACK FindDescendant(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (GetDlgCtrlID(window) != search->control) return TRUE;
  search->found = window;
  return FALSE;
}

// A control of the window or of one of its pages.
HWND Descendant(HWND window, int id) {
  Search search{L"", id, nullptr};
  EnumChildWindows(window, FindDescendant, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

INT_PTR CALLBACK InertDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A hidden instance of the main window's template in this process: fonts
// cannot be shared between processes, so the captions are measured in the
// font that the very same template gives.
HFONT MainWindowTemplateFont() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  HWND form = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_Form1), nullptr,
                                 InertDialog, 0);
  return reinterpret_cast<HFONT>(SendMessageW(form, WM_GETFONT, 0, 0));
}

int CheckMainWindow() {
  HWND form = ShownWindow(kMainWindowCaption, IDC_PageControl1);
  if (!form) {
    Fail("no main window shown");
    return 1;
  }
  // One control of each page, by which the page is seen to be shown.
  const int pageControls[] = {IDC_FUseRegistry, IDC_FCDWords, IDC_FDSMP, IDC_FWinamp, IDC_FLRC};
  constexpr int kPages = static_cast<int>(std::size(pageControls));
  HWND tabs = GetDlgItem(form, IDC_PageControl1);
  if (SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) != kPages) {
    Fail("the tab control has not " + std::to_string(kPages) + " pages");
  }
  for (int page = kPages - 1; page >= 0; --page) {
    SendMessageW(tabs, TCM_SETCURFOCUS, static_cast<WPARAM>(page), 0);
    if (SendMessageW(tabs, TCM_GETCURSEL, 0, 0) != page) Fail("page " + std::to_string(page) + " not chosen");
    for (int other = 0; other < kPages; ++other) {
      bool shown = IsWindowVisible(Descendant(form, pageControls[other]));
      if (shown != (other == page)) {
        Fail("with page " + std::to_string(page) + " chosen, page " + std::to_string(other) +
             (shown ? " is shown" : " is hidden"));
      }
    }
  }
  for (const ControlCaption& c : kControlCaptions) {
    ExpectText(GetWideText(Descendant(form, c.id)), c.caption, "control " + std::to_string(c.id));
  }
  HFONT font = MainWindowTemplateFont();
  for (const Misfit& misfit : Misfits(form, [font](HWND) { return font; })) {
    Fail("caption of control " + std::to_string(misfit.id) + " cut off: " + std::to_string(misfit.text.cx) +
         " x " + std::to_string(misfit.text.cy) + " pixels in " +
         std::to_string(misfit.room.right - misfit.room.left) + " x " +
         std::to_string(misfit.room.bottom - misfit.room.top));
  }
  if (failures) return 1;
  std::printf("window probe: main window \"%s\", %d pages, %zu captions read back, all fit\n",
              Utf8(GetWideText(form)).c_str(), kPages, std::size(kControlCaptions));
  return 0;
}

// The options that a generation of the sample collection sets, in the order
// of the pages.
struct Option {
  const char* name;
  int id;
  bool box;
};
constexpr Option kOptions[] = {
    {"FUseRegistry", IDC_FUseRegistry, true},
    {"FUseUpcheck", IDC_FUseUpcheck, true},
    {"PathPenorat", IDC_PathPenorat, false},
    {"FCDWords", IDC_FCDWords, true},
    {"PathCDWords", IDC_PathCDWords, false},
    {"PathCDWordsData", IDC_PathCDWordsData, false},
    {"FDSMP", IDC_FDSMP, true},
    {"PathDSMPData", IDC_PathDSMPData, false},
    {"FDSMPCreateFolder", IDC_FDSMPCreateFolder, true},
    {"FWinamp", IDC_FWinamp, true},
    {"FWinampEX", IDC_FWinampEX, true},
    {"PathWinampData", IDC_PathWinampData, false},
    {"FWinampCreateFolder", IDC_FWinampCreateFolder, true},
    {"FWinampFilenamefromSongs", IDC_FWinampFilenamefromSongs, true},
    {"FLRC", IDC_FLRC, true},
    {"PathLRCData", IDC_PathLRCData, false},
};

int PrintOptions() {
  HWND form = ShownWindow(kMainWindowCaption, IDC_PageControl1);
  if (!form) {
    Fail("no main window shown");
    return 1;
  }
  for (const Option& option : kOptions) {
    HWND control = Descendant(form, option.id);
    std::string value = option.box ? std::to_string(SendMessageW(control, BM_GETCHECK, 0, 0))
                                   : Utf8(ControlText(control));
    std::printf("%s=%s\n", option.name, value.c_str());
  }
  return 0;
}

int CheckAboutBox() {
  HWND box = ShownWindow(L"るびてかについて", IDC_AboutBox_Version);
  if (!box) {
    Fail("no About box shown");
    return 1;
  }
  std::wstring version = GetWideText(GetDlgItem(box, IDC_AboutBox_Version));
  ExpectText(version, L"Version : " + ToWide(kProgramVersionText), "the About box's version");
  if (failures) return 1;
  std::printf("window probe: About box reads \"%s\"\n", Utf8(version).c_str());
  return 0;
}

}  // namespace
}  // namespace rbtk::test

int main(int argc, char** argv) {
  std::string command = argc == 2 ? argv[1] : "";
  if (command == "main-window") return rbtk::test::CheckMainWindow();
  if (command == "options") return rbtk::test::PrintOptions();
  if (command == "about-box") return rbtk::test::CheckAboutBox();
  std::fprintf(stderr, "usage: window_probe main-window|options|about-box\n");
  return 2;
}
