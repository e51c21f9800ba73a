// Option-dependent control states: the folders and file-name choices of a
// player are usable only while that player's files are generated, and the
// file-name choices only while one folder per disc is made. Greyed controls
// are disabled, which also gives edits their parent's background; a greyed
// group box shows its caption in the grey-text colour, as its labels are
// shown. A control inside a group box is a sibling of
// the box here, not its child, so a greyed box does not shut its edits off by
// itself: they are disabled with it.
#include <windows.h>
#include <commctrl.h>

#include <initializer_list>

#include "main_window.h"
#include "main_window_ids.h"
#include "window_text.h"

namespace rbtk {
namespace {

void SetUsable(const TForm1& form, std::initializer_list<int> controls, bool usable) {
  for (int id : controls) EnableWindow(form.Control(id), usable);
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

}  // namespace

void TForm1::UpdateCDWordsControls() {
  SetUsable(*this,
            {IDC_Group_CDWordsPath, IDC_Label_PathCDWords, IDC_Label_PathCDWordsData,
             IDC_PathCDWords, IDC_PathCDWordsData, IDC_Button_PathCDWords,
             IDC_Button_PathCDWordsData},
            Checked(IDC_FCDWords));
}

void TForm1::UpdateDSMPControls() {
  bool on = Checked(IDC_FDSMP);
  SetUsable(*this,
            {IDC_Group_DSMPPath, IDC_Label_PathDSMPData, IDC_PathDSMPData,
             IDC_Button_PathDSMPData, IDC_FDSMPCreateFolder},
            on);
  if (on) {
    UpdateDSMPFilenameControls();
  } else {
    SetUsable(*this,
              {IDC_Label_DSMP1, IDC_Label_DSMP2, IDC_FDSMPFilenamefromSongs,
               IDC_FDSMPFilenameSerial, IDC_DSMPPrefix},
              false);
  }
}

void TForm1::UpdateDSMPFilenameControls() {
  SetUsable(*this,
            {IDC_Label_DSMP1, IDC_Label_DSMP2, IDC_FDSMPFilenamefromSongs,
             IDC_FDSMPFilenameSerial, IDC_DSMPPrefix},
            Checked(IDC_FDSMPCreateFolder));
}

void TForm1::UpdateWinampControls() {
  bool on = Checked(IDC_FWinamp);
  SetUsable(*this,
            {IDC_Group_WinampPath, IDC_Label_PathWinampData, IDC_PathWinampData,
             IDC_Button_PathWinampData, IDC_FWinampCreateFolder, IDC_FWinampEX},
            on);
  if (on) {
    UpdateWinampFilenameControls();
  } else {
    SetUsable(*this,
              {IDC_Label_Winamp1, IDC_Label_Winamp2, IDC_FWinampFilenamefromSongs,
               IDC_FWinampFilenameSerial, IDC_WinampPrefix},
              false);
  }
}

void TForm1::UpdateWinampFilenameControls() {
  SetUsable(*this,
            {IDC_Label_Winamp1, IDC_Label_Winamp2, IDC_FWinampFilenamefromSongs,
             IDC_FWinampFilenameSerial, IDC_WinampPrefix},
            Checked(IDC_FWinampCreateFolder));
}

INT_PTR TForm1::ColourGroupCaption(HDC dc, HWND control) {
  bool groupBox = (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
  wchar_t kind[8] = {};
  GetClassNameW(control, kind, 8);
  if (IsWindowEnabled(control) || !groupBox || lstrcmpiW(kind, L"Button") != 0) return FALSE;
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

void TForm1::BindPrefixClicks() {
  SetWindowSubclass(Control(IDC_DSMPPrefix), ReportClick, 0, 0);
  SetWindowSubclass(Control(IDC_WinampPrefix), ReportClick, 0, 0);
}

// The prefix edit and the "＋連番" label stand as the caption of the serial
// radio button of their page: a click on either selects it.
void TForm1::Label_DSMP2Click(int clicked) {
  bool dsmp = clicked == IDC_Label_DSMP2 || clicked == IDC_DSMPPrefix;
  int songs = dsmp ? IDC_FDSMPFilenamefromSongs : IDC_FWinampFilenamefromSongs;
  int serial = dsmp ? IDC_FDSMPFilenameSerial : IDC_FWinampFilenameSerial;
  SendMessageW(Control(songs), BM_SETCHECK, BST_UNCHECKED, 0);
  SendMessageW(Control(serial), BM_SETCHECK, BST_CHECKED, 0);
}

// Proposes the installation folder as the output folder while none is given;
// a text of spaces counts as given.
void TForm1::PathCDWordsChange() {
  HWND data = Control(IDC_PathCDWordsData);
  if (GetWindowTextLengthW(data) != 0) return;
  SetWindowTextW(data, GetWideText(Control(IDC_PathCDWords)).c_str());
}

}  // namespace rbtk
