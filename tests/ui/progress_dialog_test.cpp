// The progress dialog's window as start-up creates it.
#include <windows.h>
#include <commctrl.h>

#include "progress_dialog_ids.h"
#include "ui_harness.h"

namespace rbtk::test {
namespace {

using ProgressDialog = ProgramTest;

// GetWindowRect answers in screen coordinates; mapping the rectangle as two points turns both
// corners into the dialog's client coordinates, so places of different controls can be compared.
RECT PlaceOf(HWND dialog, int id) {
  RECT place;
  GetWindowRect(GetDlgItem(dialog, id), &place);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

TEST_F(ProgressDialog, IsCreatedHiddenOnTopWithoutSystemMenu) {
  HWND box = windows_.AbortBox->Handle();
  EXPECT_FALSE(IsWindowVisible(box));
  EXPECT_EQ(WideText(box), L"るびてか：歌詞ファイル生成中");
  EXPECT_EQ(GetWindow(box, GW_OWNER), Form().Handle());
  EXPECT_TRUE(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
  LONG_PTR style = GetWindowLongPtrW(box, GWL_STYLE);
  // The mask is zero only if neither style is set: the box can be neither closed from a system
  // menu nor resized by its frame.
  EXPECT_FALSE(style & (WS_SYSMENU | WS_THICKFRAME));

  struct Case {
    int id;
    const wchar_t* caption;
  };
  const Case cases[] = {
      {IDC_AbortBox_Label4, L"ファイル名　："}, {IDC_AbortBox_Label2, L"ディスク名　："},
      {IDC_AbortBox_Label3, L"曲名　："},       {IDC_AbortBox_Label1, L"処理状況　："},
      {IDC_AbortBox_Status0, L""},             {IDC_AbortBox_Status1, L""},
      {IDC_AbortBox_Status2, L""},             {IDC_AbortBox_Status3, L""},
      {IDC_AbortBox_AbortButton, L"中止(&A)"},
  };
  for (const Case& c : cases) EXPECT_EQ(WideText(GetDlgItem(box, c.id)), c.caption) << c.id;
  // Equal handles mean that one control answers to both ids, which is what lets Esc reach the
  // abort button.
  EXPECT_EQ(GetDlgItem(box, IDCANCEL), GetDlgItem(box, IDC_AbortBox_AbortButton))
      << "the abort button is the dialog's cancel button";
}

TEST_F(ProgressDialog, BarStandsInTheRowOfItsLabel) {
  HWND box = windows_.AbortBox->Handle();
  RECT label = PlaceOf(box, IDC_AbortBox_Label1);
  RECT bar = PlaceOf(box, IDC_AbortBox_ProgressBar1);
  EXPECT_EQ(bar.top, label.top);
  EXPECT_EQ(bar.bottom, label.bottom);
  EXPECT_GT(bar.left, label.right);
  HWND progress = GetDlgItem(box, IDC_AbortBox_ProgressBar1);
  // PBM_GETRANGE gives the upper limit for FALSE and the lower one for TRUE, so the bar starts
  // with the range 0 to 100.
  EXPECT_EQ(SendMessageW(progress, PBM_GETRANGE, FALSE, 0), 100);
  EXPECT_EQ(SendMessageW(progress, PBM_GETRANGE, TRUE, 0), 0);
  EXPECT_TRUE(GetWindowLongPtrW(progress, GWL_STYLE) & PBS_SMOOTH);
}

TEST_F(ProgressDialog, ShowingDisablesTheMainWindowAndEveryCloseEnablesIt) {
  TAbortBox& box = *windows_.AbortBox;
  bool abortRequested = false;
  // Show returns while the box is still up, so the test can go on and look at both windows.
  box.Show(abortRequested);
  EXPECT_TRUE(IsWindowVisible(box.Handle()));
  EXPECT_FALSE(IsWindowEnabled(Form().Handle()));
  box.Close();
  EXPECT_FALSE(IsWindowVisible(box.Handle()));
  EXPECT_TRUE(IsWindowEnabled(Form().Handle()));
  // Disabled by hand, so that closing the box a second time has something to undo although it is
  // hidden already.
  EnableWindow(Form().Handle(), FALSE);
  box.Close();
  EXPECT_TRUE(IsWindowEnabled(Form().Handle())) << "also when the dialog is hidden already";
  EXPECT_FALSE(abortRequested);
}

// Esc reaches the abort button through the dialog manager, as the run's
// message pump hands it over.
TEST_F(ProgressDialog, EscPressesTheAbortButton) {
  TAbortBox& box = *windows_.AbortBox;
  bool abortRequested = false;
  box.Show(abortRequested);
  HWND focus = GetFocus();
  // IsDialogMessageW handles only messages meant for the dialog or one of its children, so the
  // focus must lie there before the key is aimed at it.
  ASSERT_TRUE(focus && (focus == box.Handle() || IsChild(box.Handle(), focus)));
  MSG escape{};
  escape.hwnd = focus;
  escape.message = WM_KEYDOWN;
  escape.wParam = VK_ESCAPE;
  escape.lParam = 0x00010001;
  // The key is handed over directly and not posted, so its effects can be checked on the next
  // lines without running a message loop.
  EXPECT_TRUE(IsDialogMessageW(box.Handle(), &escape));
  EXPECT_TRUE(abortRequested);
  EXPECT_FALSE(IsWindowVisible(box.Handle()));
  EXPECT_TRUE(IsWindowEnabled(Form().Handle())) << "enabled again at once";
}

TEST_F(ProgressDialog, ShowsTheStatusTextsAndTheLineCountedFromZero) {
  TAbortBox& box = *windows_.AbortBox;
  HWND bar = GetDlgItem(box.Handle(), IDC_AbortBox_ProgressBar1);
  box.SetStatus(1, "夜明けの街角");
  box.SetStatus(3, "0 %");
  box.SetProgressMaximum(10);
  box.SetProgressPosition(5);
  // SetStatus and the progress setters only take note of their values; Refresh brings them to the
  // controls.
  EXPECT_EQ(WideText(GetDlgItem(box.Handle(), IDC_AbortBox_Status1)), L"") << "not before the refresh";
  box.Refresh();
  EXPECT_EQ(WideText(GetDlgItem(box.Handle(), IDC_AbortBox_Status1)), L"夜明けの街角");
  EXPECT_EQ(WideText(GetDlgItem(box.Handle(), IDC_AbortBox_Status3)), L"0 %");
  EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 10);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 5);
  // A new file starts the bar afresh, whatever it showed.
  box.SetProgressMaximum(4);
  // The position 5 shown before lies beyond the new maximum of 4, so the bar must really go back
  // to zero here.
  box.SetProgressPosition(0);
  box.Refresh();
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 0);
}

}  // namespace
}  // namespace rbtk::test
