// Option-dependent control states: the folders and file-name choices of a
// player are usable only while that player's files are generated, and the
// file-name choices only while one folder per disc is made; the LRC page's
// music folder and its replace option only while LRC files are made beside
// the audio files. Greyed controls are disabled, which also gives edits
// their parent's background; a greyed group box shows its caption in the
// grey-text colour, as its labels are shown. A control inside a group box is
// a sibling of the box here, not its child, so a greyed box does not shut
// its edits off by itself: they are disabled with it.
#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <array>
#include <string>

#include "cdwords_install.h"
#include "control_states.h"
#include "lrc_naming.h"
#include "main_window.h"
#include "main_window_ids.h"
#include "window_text.h"

namespace rbtk {
namespace {

// Each control of `controls` but 0.
template <typename Controls>
void SetUsable(const TForm1& form, const Controls& controls, bool usable) {
  for (int id : controls) {
    if (id) EnableWindow(form.Control(id), usable);
  }
}

// What the check box of CD-Words, and that of LRC, makes usable; what LRC
// files beside the audio files make usable besides; and beyond those, the
// lyrics in the tags make SYLT usable.
constexpr int kCDWordsFolder[] = {IDC_Group_CDWordsPath,  IDC_Label_PathCDWords,     IDC_Label_PathCDWordsData,
                                  IDC_PathCDWords,        IDC_PathCDWordsData,       IDC_Button_PathCDWords,
                                  IDC_Button_PathCDWordsData};

constexpr int kLRCControls[] = {IDC_FLRCGapLines,      IDC_Label_LRCEncoding,     IDC_FLRCUTF8,
                                IDC_FLRCShiftJIS,      IDC_Group_LRCPath,         IDC_Label_PathLRCData,
                                IDC_PathLRCData,       IDC_Button_PathLRCData,    IDC_Label_LRCNameTemplate,
                                IDC_LRCNameTemplate,   IDC_Button_LRCNameDefault, IDC_FLRCBeside};

constexpr int kLRCBesideControls[] = {IDC_Label_PathLRCMusic, IDC_PathLRCMusic, IDC_Button_PathLRCMusic,
                                      IDC_FLRCReplaceOthers, IDC_FLRCTags};

std::array<int, 6> FolderControls(const PlayerPage& page) {
  return {page.folderGroup, page.folderLabel, page.folder, page.folderButton, page.createFolder, page.otherOption};
}

std::array<int, 5> NameRow(const PlayerPage& page) {
  return {page.namesLabel, page.songs, page.serial, page.prefix, page.serialLabel};
}

// A click on a prefix edit reaches the window as the STN_CLICKED of a label.
LRESULT CALLBACK ReportClick(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR) {
  if (message == WM_LBUTTONDOWN) {
    SendMessageW(GetParent(edit), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(edit), STN_CLICKED),
                 reinterpret_cast<LPARAM>(edit));
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(edit, ReportClick, 0);
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

bool IsGroupBox(HWND control) {
  wchar_t kind[8] = {};
  GetClassNameW(control, kind, 8);
  return lstrcmpiW(kind, L"Button") == 0 &&
         (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// A group box: its frame (themed when visual styles are on, else etched),
// broken by the caption, which is written in the colours that the page's
// WM_CTLCOLORSTATIC chooses.
void DrawGroupBox(HWND box, HDC dc) {
  RECT client;
  GetClientRect(box, &client);
  HGDIOBJ previousFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
  auto background = reinterpret_cast<HBRUSH>(
      SendMessageW(GetParent(box), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box)));
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  RECT frame = client;
  frame.top += metrics.tmHeight / 2;
  if (HTHEME theme = GetWindowTheme(box)) {
    DrawThemeBackground(theme, dc, BP_GROUPBOX, IsWindowEnabled(box) ? GBS_NORMAL : GBS_DISABLED, &frame,
                        nullptr);
  } else {
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  }
  std::wstring caption = GetWideText(box);
  if (!caption.empty()) {
    RECT text = client;
    text.left += metrics.tmAveCharWidth;
    DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_CALCRECT);
    InflateRect(&text, metrics.tmAveCharWidth / 2, 0);
    FillRect(dc, &text, background ? background : GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_CENTER);
  }
  SelectObject(dc, previousFont);
}

// The button class does not promise a grey caption for a greyed group box:
// the classic drawing embosses it and some themes (Wine's among them) leave
// it black. So group boxes are drawn here.
LRESULT CALLBACK PaintGroupBox(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(box, PaintGroupBox, 0);
  if (message != WM_PAINT && message != WM_PRINTCLIENT) return DefSubclassProc(box, message, wParam, lParam);
  if (message == WM_PRINTCLIENT) {
    DrawGroupBox(box, reinterpret_cast<HDC>(wParam));
  } else {
    PAINTSTRUCT paint;
    DrawGroupBox(box, BeginPaint(box, &paint));
    EndPaint(box, &paint);
  }
  return 0;
}

BOOL CALLBACK DrawGroupBoxesHere(HWND control, LPARAM) {
  if (IsGroupBox(control)) SetWindowSubclass(control, PaintGroupBox, 0, 0);
  return TRUE;
}

}  // namespace

void TForm1::UpdateCDWordsControls() {
  SetUsable(*this, kCDWordsFolder, Checked(IDC_FCDWords));
}

void TForm1::UpdatePlayerControls(const PlayerPage& page) {
  bool on = Checked(page.make);
  SetUsable(*this, FolderControls(page), on);
  if (on) {
    UpdatePlayerFilenameControls(page);
  } else {
    SetUsable(*this, NameRow(page), false);
  }
}

// The file-name row is usable while one folder per disc is made.
void TForm1::UpdatePlayerFilenameControls(const PlayerPage& page) {
  SetUsable(*this, NameRow(page), Checked(page.createFolder));
}

void TForm1::UpdateLRCControls() {
  bool on = Checked(IDC_FLRC);
  SetUsable(*this, kLRCControls, on);
  SetUsable(*this, kLRCBesideControls, on && Checked(IDC_FLRCBeside));
  EnableWindow(Control(IDC_FLRCSylt), on && Checked(IDC_FLRCBeside) && Checked(IDC_FLRCTags));
}

INT_PTR TForm1::ColourGroupCaption(HDC dc, HWND control) {
  if (IsWindowEnabled(control) || !IsGroupBox(control)) return FALSE;
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

void TForm1::BindControls() {
  for (const PlayerPage* page : kPlayerPages) SetWindowSubclass(Control(page->prefix), ReportClick, 0, 0);
  for (HWND page : pages_) EnumChildWindows(page, DrawGroupBoxesHere, 0);
}

// The prefix edit and the "＋連番" label stand as the caption of the serial
// radio button of their page: a click on either selects it.
void TForm1::Label_DSMP2Click(int clicked) {
  for (const PlayerPage* page : kPlayerPages) {
    if (clicked != page->serialLabel && clicked != page->prefix) continue;
    SendMessageW(Control(page->songs), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(Control(page->serial), BM_SETCHECK, BST_CHECKED, 0);
  }
}

// The output folder follows the installation folder, as proposed for it,
// until it holds a folder of the user's own.
void TForm1::PathCDWordsChange() {
  if (!cdwordsOutputFollows_) return;
  proposingCDWordsOutput_ = true;
  SetText(Control(IDC_PathCDWordsData), ProposedCDWordsOutputFolder(GetText(Control(IDC_PathCDWords))));
  proposingCDWordsOutput_ = false;
}

// Any text but the proposal is the user's own, typed, chosen or loaded; a
// text of spaces too. Emptied, the field follows again.
void TForm1::PathCDWordsDataChange() {
  if (proposingCDWordsOutput_) return;
  cdwordsOutputFollows_ = GetWindowTextLengthW(Control(IDC_PathCDWordsData)) == 0;
}

void TForm1::Button_LRCNameDefaultClick() {
  SetText(Control(IDC_LRCNameTemplate), kDefaultLRCNameTemplate);
}

}  // namespace rbtk
