// Japanese captions read back through the wide functions. This group also
// runs under LC_ALL=C, where Wine's ANSI code page is 1252, to show that the
// program's text does not depend on the system's code page.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>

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
  EXPECT_EQ(WideText(Form().Handle()), L"るびてか");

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

  struct Case {
    int id;
    const wchar_t* caption;
  };
  const Case cases[] = {
      {IDC_GroupBox1, L"動作設定"},
      {IDC_GroupBox2, L"ディスク／フォルダの設定"},
      {IDC_Label_PathPenorat, L"ぺのらと「ぱる弐」が存在するディスク"},
      {IDC_FUseUpcheck, L"更新風鐸に対応する"},
      {IDC_Button_PathCDWords, L"参照"},
      {IDC_FDSMPCreateFolder, L"ＣＤごとにフォルダを作成する"},
      {IDC_FDSMPFilenameSerial, L" "},
      {IDC_Label_DSMP2, L"＋連番"},
      {IDC_FWinampEX, L"拡張タイムタグ形式（１０ミリ秒単位）で出力する"},
      {IDC_FLRCGapLines, L"歌詞の途切れる時刻に消去のタグを出力する"},
      {IDC_LRCNameTemplate, L"{album}\\{track2} {title}"},
      {IDC_Button_Run, L"歌詞ファイル生成(&N)"},
      {IDC_Button_Exit, L"終了(&X)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.id), c.caption) << c.id;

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
