// Looks at the windows of a running rbtk.exe from another process of the same
// Wine prefix, for tests that start the program itself; the program may be
// the 32-bit build. Checks what a user sees and prints what it found; exits 1
// when a check fails. Mostly what the window system hands between processes
// is used: the memory of a 32-bit Wine process under QEMU cannot be read or
// written by another process (the tab captions are thus left to the window
// tests). A list view's texts, which only come into memory that the asker
// gives, are asked into a section that the program maps into its own memory
// itself and this probe maps too (RemoteListView).
//   window_probe main-window   the caption, the pages shown in turn, a
//                              sample of control captions, and that every
//                              caption fits in the window's font
//   window_probe options       prints the options that the main window shows,
//                              one "name=value" line each (1 or 0 for a box)
//   window_probe about-box     the version that the shown About box reads
//                              from the running executable
//   window_probe match-dialog  prints the rows of the shown match dialog's two
//                              lists: "track<TAB>tick<TAB>" and the row's
//                              texts (tick 1 or 0), then "album<TAB>" and the
//                              row's texts, UTF-8, texts separated by tabs
//   window_probe match-dialog-button start|cancel
//                              prints where that button of the shown match
//                              dialog is on the screen: "x y" of its middle
//   window_probe message       prints the caption of the shown message box,
//                              then its text
//   window_probe foreground    prints the class and the caption of the
//                              window that Windows gives the keys to (the
//                              foreground window), separated by a tab, UTF-8;
//                              nothing when there is none
//   window_probe windows       prints every top-level window of the desktop,
//                              shown or hidden, in their order from the top,
//                              and below each, indented by depth, its
//                              controls: class, control id, text, state and
//                              place on the screen, UTF-8, one line each;
//                              what a failed window test shows of the screen.
//                              A program that does not answer within a
//                              second gets the captions that the window
//                              system keeps (see WindowList)
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "../ui/caption_fit.h"
#include "../ui/main_window_captions.h"
#include "about_box_ids.h"
#include "main_window_ids.h"
#include "match_dialog_ids.h"
#include "message_dialog_ids.h"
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
    {"FLRCBeside", IDC_FLRCBeside, true},
    {"PathLRCMusic", IDC_PathLRCMusic, false},
    {"FLRCTags", IDC_FLRCTags, true},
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

// LVITEMW as a process of either width lays it out: `Pointer` is the width of
// the program's pointers, which need not be the probe's.
template <typename Pointer>
struct ListItem {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  Pointer pszText;
  int cchTextMax;
  int iImage;
  Pointer lParam;
  int iIndent;
  int iGroupId;
  UINT cColumns;
  Pointer puColumns;
  Pointer piColFmt;
  int iGroup;
};

// NtMapViewOfSection maps a view into another process by having that process
// map it itself (under Wine, in the call of a system APC), which works where
// the other process's memory cannot be reached from outside.
using MapViewOfSection = LONG(NTAPI*)(HANDLE section, HANDLE process, PVOID* base, ULONG_PTR zeroBits,
                                      SIZE_T commitSize, PLARGE_INTEGER offset, PSIZE_T viewSize,
                                      DWORD inheritDisposition, ULONG allocationType, ULONG protect);
using UnmapViewOfSection = LONG(NTAPI*)(HANDLE process, PVOID base);
constexpr DWORD kViewUnmap = 2;  // SECTION_INHERIT: no child process inherits the view

template <typename Function>
Function NtdllFunction(const char* name) {
  // Cast through void (*)(), since GCC warns of a cast from FARPROC to another function's type.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
}

// The texts of a list view of another process: each is asked with
// LVM_GETITEMTEXTW for an LVITEMW and a text buffer in a section that both
// processes map, so the list view writes where this probe reads.
class RemoteListView {
 public:
  explicit RemoteListView(HWND list) : list_(list) {
    DWORD id = 0;
    GetWindowThreadProcessId(list, &id);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_QUERY_INFORMATION, FALSE, id);
    BOOL wow64 = FALSE;
    if (process_) IsWow64Process(process_, &wow64);
    narrow_ = wow64 || sizeof(void*) == 4;
    section_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, nullptr);
    if (section_) here_ = static_cast<unsigned char*>(MapViewOfFile(section_, FILE_MAP_ALL_ACCESS, 0, 0, kSize));
    auto map = NtdllFunction<MapViewOfSection>("NtMapViewOfSection");
    SIZE_T size = 0;
    if (process_ && here_ && map &&
        map(section_, process_, &there_, 0, 0, nullptr, &size, kViewUnmap, 0, PAGE_READWRITE) < 0) {
      there_ = nullptr;
    }
    if (!there_) Fail("the program did not map the section for its list view's texts");
  }
  ~RemoteListView() {
    auto unmap = NtdllFunction<UnmapViewOfSection>("NtUnmapViewOfSection");
    if (there_ && unmap) unmap(process_, there_);
    if (here_) UnmapViewOfFile(here_);
    if (section_) CloseHandle(section_);
    if (process_) CloseHandle(process_);
  }
  RemoteListView(const RemoteListView&) = delete;
  RemoteListView& operator=(const RemoteListView&) = delete;

  int Rows() const { return static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)); }
  int Columns() const {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0));
    return static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  }
  bool Ticked(int row) const {
    return (SendMessageW(list_, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) >> 12) == 2;
  }

  std::wstring Text(int row, int column) const {
    if (!there_) return L"";
    return narrow_ ? Text<std::uint32_t>(row, column) : Text<std::uint64_t>(row, column);
  }

 private:
  static constexpr DWORD kSize = 64 * 1024;
  static constexpr DWORD kTextAt = 256;  // the text buffer, after the LVITEMW

  template <typename Pointer>
  std::wstring Text(int row, int column) const {
    ListItem<Pointer> item{};
    item.iSubItem = column;
    item.pszText = static_cast<Pointer>(reinterpret_cast<std::uintptr_t>(there_) + kTextAt);
    item.cchTextMax = static_cast<int>((kSize - kTextAt) / sizeof(wchar_t));
    std::memcpy(here_, &item, sizeof item);
    std::memset(here_ + kTextAt, 0, sizeof(wchar_t));
    auto length = static_cast<std::size_t>(SendMessageW(
        list_, LVM_GETITEMTEXTW, row, static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(there_))));
    return std::wstring(reinterpret_cast<const wchar_t*>(here_ + kTextAt), length);
  }

  HWND list_;
  HANDLE process_ = nullptr;
  bool narrow_ = false;  // the program's pointers are 32 bits wide
  HANDLE section_ = nullptr;
  unsigned char* here_ = nullptr;  // the view in this process
  PVOID there_ = nullptr;          // the view in the program's process
};

void PrintRows(const char* list, HWND control, bool ticks) {
  RemoteListView view(control);
  const int columns = view.Columns();
  for (int row = 0; row < view.Rows(); ++row) {
    std::string line = list;
    if (ticks) line += view.Ticked(row) ? "\t1" : "\t0";
    for (int column = 0; column < columns; ++column) line += "\t" + Utf8(view.Text(row, column));
    std::printf("%s\n", line.c_str());
  }
}

HWND ShownMatchDialog() {
  HWND dialog = ShownWindow(L"るびてか：音楽ファイルとの対応", IDC_MatchDialog_Tracks);
  if (!dialog) Fail("no match dialog shown");
  return dialog;
}

int PrintMatchDialog() {
  HWND dialog = ShownMatchDialog();
  if (!dialog) return 1;
  PrintRows("track", GetDlgItem(dialog, IDC_MatchDialog_Tracks), true);
  PrintRows("album", GetDlgItem(dialog, IDC_MatchDialog_Albums), false);
  return failures ? 1 : 0;
}

int PrintMatchDialogButton(const std::string& name) {
  HWND dialog = ShownMatchDialog();
  if (!dialog) return 1;
  int id = name == "start" ? IDC_MatchDialog_Start : name == "cancel" ? IDC_MatchDialog_Cancel : 0;
  RECT place{};
  if (!id || !GetWindowRect(GetDlgItem(dialog, id), &place)) {
    Fail("no button \"" + name + "\"");
    return 1;
  }
  std::printf("%ld %ld\n", (place.left + place.right) / 2, (place.top + place.bottom) / 2);
  return 0;
}

BOOL CALLBACK FindMessageBox(HWND window, LPARAM data) {
  if (!IsWindowVisible(window) || !GetDlgItem(window, IDC_MessageText)) return TRUE;
  *reinterpret_cast<HWND*>(data) = window;
  return FALSE;
}

int PrintMessage() {
  HWND box = nullptr;
  EnumWindows(FindMessageBox, reinterpret_cast<LPARAM>(&box));
  if (!box) {
    Fail("no message box shown");
    return 1;
  }
  std::printf("%s\n%s\n", Utf8(GetWideText(box)).c_str(), Utf8(GetWideText(GetDlgItem(box, IDC_MessageText))).c_str());
  return 0;
}

// What `windows` prints. Each line:
//   window HANDLE CLASS "TEXT" process PID NAME STATE... LEFT,TOP WIDTHxHEIGHT
//   <two spaces a level>control CLASS ID "TEXT" STATE... LEFT,TOP WIDTHxHEIGHT
// STATE is visible or hidden, enabled or disabled, then what applies of:
// foreground, active (its thread's active window), focus (its thread's
// focused control), checked, page N (a tab control's chosen page), no answer
// (its program did not answer: TEXT is then the caption that the window
// system keeps, which is not what was typed into an edit box). NAME is the
// file name of the process's executable. Places are in screen pixels, frame
// included.
class WindowList {
 public:
  void Print() {
    foreground_ = GetForegroundWindow();
    EnumWindows(PrintTopLevel, reinterpret_cast<LPARAM>(this));
  }

 private:
  static constexpr UINT kAnswerWithin = 1000;  // milliseconds
  static constexpr int kLongestText = 200;

  static BOOL CALLBACK PrintTopLevel(HWND window, LPARAM data) {
    reinterpret_cast<WindowList*>(data)->PrintWindow(window, 0);
    return TRUE;
  }

  // A message to the window's thread, given up after kAnswerWithin and not
  // sent again to a thread that once let it go unanswered: a hung program
  // costs a second, not one for each of its controls.
  bool Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer) {
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (silent_.count(thread)) return false;
    if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerWithin,
                            &answer)) {
      return true;
    }
    if (IsWindow(window)) silent_.insert(thread);  // not merely gone meanwhile
    return false;
  }

  // The text in quotes on one line, cut after kLongestText characters;
  // control characters and non-characters (an icon's resource number in a
  // static's text) as \uXXXX, line breaks and tabs as \r, \n and \t.
  static std::string Quoted(std::wstring text) {
    bool cut = text.size() > static_cast<std::size_t>(kLongestText);
    if (cut) text.resize(kLongestText);
    std::wstring shown;
    for (wchar_t c : text) {
      if (c == L'\r') {
        shown += L"\\r";
      } else if (c == L'\n') {
        shown += L"\\n";
      } else if (c == L'\t') {
        shown += L"\\t";
      } else if (c < 0x20 || c == 0x7F || c >= 0xFFFE) {
        wchar_t code[8];
        swprintf(code, 8, L"\\u%04X", static_cast<unsigned>(c));
        shown += code;
      } else {
        shown += c;
      }
    }
    return "\"" + Utf8(shown) + (cut ? "...\"" : "\"");
  }

  static std::wstring ClassOf(HWND window) {
    wchar_t name[128] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
  }

  static std::string ExecutableOf(DWORD process) {
    std::wstring name = L"?";
    if (HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process)) {
      wchar_t path[MAX_PATH] = {};
      DWORD size = MAX_PATH;
      if (QueryFullProcessImageNameW(handle, 0, path, &size)) {
        name = path;
        name.erase(0, name.find_last_of(L"\\/") + 1);
      }
      CloseHandle(handle);
    }
    return Utf8(name);
  }

  static bool IsTickBox(HWND window) {
    const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_3STATE ||
           type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
  }

  void PrintWindow(HWND window, int depth) {
    DWORD process = 0;
    DWORD thread = GetWindowThreadProcessId(window, &process);
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    GetGUIThreadInfo(thread, &gui);
    const std::wstring kind = ClassOf(window);

    // WM_GETTEXT gives what the control holds; the window system's own copy
    // of the caption serves when the program does not answer. One character
    // more than is shown tells a text that is cut.
    wchar_t text[kLongestText + 2] = {};
    DWORD_PTR length = 0;
    bool answered = Ask(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), length);
    if (!answered) GetWindowTextW(window, text, static_cast<int>(std::size(text)));

    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    if (depth == 0) {
      char handle[32];
      std::snprintf(handle, sizeof handle, "0x%llx",
                    static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
      line += std::string("window ") + handle + " " + Utf8(kind) + " " + Quoted(text) + " process " +
              std::to_string(process) + " " + ExecutableOf(process);
    } else {
      line += "control " + Utf8(kind) + " " + std::to_string(GetDlgCtrlID(window)) + " " + Quoted(text);
    }
    line += IsWindowVisible(window) ? " visible" : " hidden";
    line += IsWindowEnabled(window) ? " enabled" : " disabled";
    if (window == foreground_) line += " foreground";
    if (window == gui.hwndActive) line += " active";
    if (window == gui.hwndFocus) line += " focus";
    DWORD_PTR answer = 0;
    if (lstrcmpiW(kind.c_str(), WC_BUTTONW) == 0 && IsTickBox(window) && Ask(window, BM_GETCHECK, 0, 0, answer) &&
        answer == BST_CHECKED) {
      line += " checked";
    }
    if (lstrcmpiW(kind.c_str(), WC_TABCONTROLW) == 0 && Ask(window, TCM_GETCURSEL, 0, 0, answer)) {
      line += " page " + std::to_string(static_cast<LONG_PTR>(answer));
    }
    if (!answered) line += " no answer";
    RECT place{};
    GetWindowRect(window, &place);
    line += " " + std::to_string(place.left) + "," + std::to_string(place.top) + " " +
            std::to_string(place.right - place.left) + "x" + std::to_string(place.bottom - place.top);
    std::printf("%s\n", line.c_str());

    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      PrintWindow(child, depth + 1);
    }
  }

  HWND foreground_ = nullptr;
  std::set<DWORD> silent_;  // the threads that left a message unanswered
};

int PrintForeground() {
  HWND window = GetForegroundWindow();
  if (!window) return 0;
  wchar_t kind[128] = {};
  GetClassNameW(window, kind, static_cast<int>(std::size(kind)));
  std::printf("%s\t%s\n", Utf8(kind).c_str(), Utf8(GetWideText(window)).c_str());
  return 0;
}

int PrintWindows() {
  WindowList().Print();
  std::fflush(stdout);
  return 0;
}

}  // namespace
}  // namespace rbtk::test

int main(int argc, char** argv) {
  std::string command = argc == 2 ? argv[1] : "";
  if (command == "main-window") return rbtk::test::CheckMainWindow();
  if (command == "options") return rbtk::test::PrintOptions();
  if (command == "about-box") return rbtk::test::CheckAboutBox();
  if (command == "match-dialog") return rbtk::test::PrintMatchDialog();
  if (command == "message") return rbtk::test::PrintMessage();
  if (command == "foreground") return rbtk::test::PrintForeground();
  if (command == "windows") return rbtk::test::PrintWindows();
  if (argc == 3 && std::string(argv[1]) == "match-dialog-button") return rbtk::test::PrintMatchDialogButton(argv[2]);
  std::fprintf(stderr, "usage: window_probe main-window|options|about-box|match-dialog|message|foreground|windows\n"
                       "       window_probe match-dialog-button start|cancel\n");
  return 2;
}
