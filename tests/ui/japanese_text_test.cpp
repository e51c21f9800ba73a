// Japanese captions read back through the wide functions. This group also
// runs under LC_ALL=C, where Wine's ANSI code page is 1252, to show that the
// program's text does not depend on the system's code page.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>

#include "main_window_captions.h"
#include "main_window_ids.h"
#include "ui_harness.h"

namespace rbtk::test {
namespace {

using JapaneseText = ProgramTest;

// RBTK_EXPECTED_ACP names the code page that the run is meant to have.
TEST_F(JapaneseText, RunsUnderTheIntendedCodePage) {
  const char* expected = std::getenv("RBTK_EXPECTED_ACP");
  if (!expected) GTEST_SKIP() << "no code page named for this run";
  EXPECT_EQ(GetACP(), static_cast<UINT>(std::stoul(expected)));
}

TEST_F(JapaneseText, CaptionsOfTheMainWindowReadBackUnchanged) {
  EXPECT_EQ(WideText(Form().Handle()), kMainWindowCaption);

  HWND tabs = Control(IDC_PageControl1);
  const wchar_t* tabCaptions[] = {L"るびてか共通", L"CD-Words", L"DSMP", L"Winamp", L"LRC"};
  for (int i = 0; i < 5; ++i) {
    wchar_t caption[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = 64;
    SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(caption), tabCaptions[i]);
  }
  for (const ControlCaption& c : kControlCaptions) EXPECT_EQ(Text(c.id), c.caption) << c.id;

  HMENU menu = GetMenu(Form().Handle());
  wchar_t item[64] = {};
  GetMenuStringW(menu, IDM_About1, item, 64, MF_BYCOMMAND);
  EXPECT_EQ(std::wstring(item), L"るびてかについて(&A)...");
  GetMenuStringW(menu, 1, item, 64, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(item), L"ヘルプ(&H)");
}

// A Shift-JIS path typed into an edit comes back as the same Shift-JIS bytes.
TEST_F(JapaneseText, PathsPassThroughTheEditsAsShiftJis) {
  Recorded().folderAnswer = false;
  SetText(IDC_PathPenorat, L"D:\\ぺのらと\\表示");
  Click(IDC_Button2);
  ASSERT_EQ(Recorded().folderCalls.size(), 1u);
  EXPECT_EQ(Recorded().folderCalls[0].entryPath, "D:\\ぺのらと\\表示");
}

}  // namespace
}  // namespace rbtk::test
