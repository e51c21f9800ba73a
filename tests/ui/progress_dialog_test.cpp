// The progress dialog's window as start-up creates it.
#include <windows.h>
#include <commctrl.h>

#include "../../generate/progress_dialog_ids.h"
#include "ui_harness.h"

namespace rbtk::test {
namespace {

using ProgressDialog = ProgramTest;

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
  EXPECT_EQ(SendMessageW(progress, PBM_GETRANGE, FALSE, 0), 100);
  EXPECT_EQ(SendMessageW(progress, PBM_GETRANGE, TRUE, 0), 0);
  EXPECT_TRUE(GetWindowLongPtrW(progress, GWL_STYLE) & PBS_SMOOTH);
}

}  // namespace
}  // namespace rbtk::test
