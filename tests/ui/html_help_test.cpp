// Help requests as HTML Help answers them: the viewer command and page of
// each WinHelp request, and the one message when the manual is missing. The
// viewer itself is worked by the test of rbtk.exe (e2e/help_viewer_test.sh).
#include <windows.h>
#include <htmlhelp.h>

#include "executable_path.h"
#include "html_help.h"
#include "message_dialog_ids.h"
#include "ui_harness.h"

namespace rbtk::test {
namespace {

TEST(HtmlHelpCall, EachWinHelpCommandHasItsCounterpart) {
  struct Case {
    unsigned command;
    unsigned long datum;
    const char* keyword;
    UINT viewerCommand;
    const char* page;
    const char* viewerKeyword;
  };
  const Case cases[] = {
      {HELP_CONTEXT, 6, "", HH_DISPLAY_TOPIC, "page_cdwords.html", ""},
      {HELP_CONTEXT, 36, "", HH_DISPLAY_TOPIC, "msg_no_cdwords_ini.html", ""},
      {HELP_CONTEXT, 0, "", HH_DISPLAY_TOC, "", ""},  // a number without a page
      {HELP_FINDER, 0, "", HH_DISPLAY_TOC, "", ""},
      {HELP_PARTIALKEY, 0, "", HH_DISPLAY_INDEX, "", ""},
      {HELP_HELPONHELP, 0, "", HH_DISPLAY_TOPIC, "viewer.html", ""},
      {HELP_KEY, 0, "カンパのお願い", HH_DISPLAY_TOPIC, "donation.html", ""},
      {HELP_KEY, 0, "歌詞", HH_DISPLAY_INDEX, "", "歌詞"},  // a keyword without a page
  };
  for (const Case& c : cases) {
    HtmlHelpCall call = ToHtmlHelp({c.command, c.datum, c.keyword});
    EXPECT_EQ(call.command, c.viewerCommand) << c.command << " " << c.datum;
    EXPECT_EQ(call.page, c.page) << c.command << " " << c.datum;
    EXPECT_EQ(call.keyword, c.viewerKeyword) << c.command << " " << c.datum;
  }
}

using MissingManual = ProgramWithMessagesTest;

// The tests' executable has no manual beside it. A current folder that holds
// an rbtk.chm changes nothing: the manual is looked for beside the program.
TEST_F(MissingManual, OneMessageNamesTheFileBesideTheProgram) {
  ASSERT_EQ(HelpFilePath(), ExecutableFolder() + L"\\rbtk.chm");
  ASSERT_EQ(GetFileAttributesW(HelpFilePath().c_str()), INVALID_FILE_ATTRIBUTES);
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"rbtk-current-folder";
  CreateDirectoryW(folder.c_str(), nullptr);
  std::wstring decoy = folder + L"\\rbtk.chm";
  CloseHandle(CreateFileW(decoy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  wchar_t previousFolder[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, previousFolder);
  SetCurrentDirectoryW(folder.c_str());

  std::wstring caption, text;
  WhenShown([] { return ShownWindowWithControl(IDC_MessageText); },
            [&](HWND dialog) {
              caption = WideText(dialog);
              text = WideText(GetDlgItem(dialog, IDC_MessageText));
              EXPECT_FALSE(GetDlgItem(dialog, IDHELP) && IsWindowVisible(GetDlgItem(dialog, IDHELP)));
              SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
            });
  ShowHtmlHelp(Form().Handle(), {HELP_CONTEXT, 22, ""});

  SetCurrentDirectoryW(previousFolder);
  DeleteFileW(decoy.c_str());
  RemoveDirectoryW(folder.c_str());
  EXPECT_EQ(caption, L"エラー");
  EXPECT_EQ(text, HelpFilePath() + L"に\nヘルプファイルが存在しません");
  EXPECT_EQ(FindWindowW(L"HH Parent", nullptr), nullptr);
}

}  // namespace
}  // namespace rbtk::test
