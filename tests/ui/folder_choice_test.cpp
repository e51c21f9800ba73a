// The "参照" buttons with the folder dialog answered through the shell
// services, and the shell's real folder dialog itself.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <string>

#include "main_window_ids.h"
#include "platform/windows_text.h"
#include "select_folder.h"
#include "ui_harness.h"

namespace rbtk::test {
namespace {

using FolderChoice = ProgramTest;

const char kOutputPrompt[] = "歌詞データを出力するフォルダを選んで下さい";

TEST_F(FolderChoice, EachButtonFillsItsOwnEditWithItsPrompt) {
  struct Case {
    int button, edit;
    std::string prompt;
  };
  const Case cases[] = {
      {IDC_Button2, IDC_PathPenorat, "ぺのらと「ぱる弐」が存在するディスクを選んで下さい"},
      {IDC_Button_PathCDWords, IDC_PathCDWords,
       "CD-Wordsがインストールされているフォルダを選んで下さい"},
      {IDC_Button_PathCDWordsData, IDC_PathCDWordsData, kOutputPrompt},
      {IDC_Button_PathDSMPData, IDC_PathDSMPData, kOutputPrompt},
      {IDC_Button_PathWinampData, IDC_PathWinampData, kOutputPrompt},
      {IDC_Button_PathLRCData, IDC_PathLRCData, kOutputPrompt},
      {IDC_Button_PathLRCMusic, IDC_PathLRCMusic, "音楽ファイルのあるフォルダを選んで下さい"},
  };
  for (int flag : {IDC_FCDWords, IDC_FDSMP, IDC_FWinamp, IDC_FLRC, IDC_FLRCBeside}) Click(flag);
  Recorded().folderAnswer = true;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    std::wstring before = L"C:\\before" + std::to_wstring(n);
    SetText(c.edit, before.c_str());
    Recorded().chosenFolder = "D:\\歌詞\\" + std::to_string(n);
    Click(c.button);
    ASSERT_EQ(Recorded().folderCalls.size(), static_cast<std::size_t>(n + 1));
    EXPECT_EQ(Recorded().folderCalls.back().prompt, c.prompt);
    EXPECT_EQ(Recorded().folderCalls.back().entryPath, "C:\\before" + std::to_string(n));
    EXPECT_EQ(Text(c.edit), L"D:\\歌詞\\" + std::to_wstring(n));
    ++n;
  }
}

TEST_F(FolderChoice, CancellingLeavesTheEditAsItWas) {
  for (const wchar_t* before : {L"", L"C:\\rbtk"}) {
    SetText(IDC_PathPenorat, before);
    Click(IDC_Button2);
    EXPECT_EQ(Text(IDC_PathPenorat), before);
  }
}

TEST_F(FolderChoice, ChoosingTheInstallationFolderMovesTheOutputFolderUntilOneIsChosen) {
  Click(IDC_FCDWords);
  Recorded().folderAnswer = true;
  Recorded().chosenFolder = "C:\\Program Files\\CD-Words";
  Click(IDC_Button_PathCDWords);
  EXPECT_EQ(Text(IDC_PathCDWordsData), L"C:\\Program Files\\CD-Words");

  Recorded().chosenFolder = "E:\\CD-Words";
  Click(IDC_Button_PathCDWords);
  EXPECT_EQ(Text(IDC_PathCDWords), L"E:\\CD-Words");
  EXPECT_EQ(Text(IDC_PathCDWordsData), L"E:\\CD-Words");

  Recorded().chosenFolder = "D:\\歌詞";
  Click(IDC_Button_PathCDWordsData);
  Recorded().chosenFolder = "F:\\CD-Words";
  Click(IDC_Button_PathCDWords);
  EXPECT_EQ(Text(IDC_PathCDWords), L"F:\\CD-Words");
  EXPECT_EQ(Text(IDC_PathCDWordsData), L"D:\\歌詞");
}

// The shell's own dialog under Wine: the entry folder is selected at first,
// OK gives it back as a path, Cancel leaves the path alone.
class ShellFolderDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"rbtk-folder-choice";
    CreateDirectoryW(folder_.c_str(), nullptr);
  }
  void TearDown() override {
    RemoveDirectoryW(folder_.c_str());
    CoUninitialize();
  }

  static HWND FindBrowseDialog() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM out) -> BOOL {
          if (IsWindowVisible(window) && FindWindowExW(window, nullptr, WC_TREEVIEWW, nullptr)) {
            *reinterpret_cast<HWND*>(out) = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
  }

  static std::wstring SelectedItemText(HWND dialog) {
    HWND tree = FindWindowExW(dialog, nullptr, WC_TREEVIEWW, nullptr);
    wchar_t text[MAX_PATH] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return text;
  }

  std::wstring folder_;
};

TEST_F(ShellFolderDialog, PreselectsTheEntryFolderAndReturnsItOnOk) {
  std::wstring selected, title;
  std::string path;
  // The dialog may show before its tree has reached the entry folder, on a
  // busy machine: it is looked at once the selection is there, or after
  // three seconds whatever it shows. Wine's tree now and then never gets
  // there (it fails to read a drive meanwhile); such a showing is cancelled
  // and the dialog opened again, three times at most.
  for (int attempt = 1; attempt <= 3 && selected != L"rbtk-folder-choice"; ++attempt) {
    int polls = 0;
    auto selectionShown = [&polls]() -> HWND {
      HWND dialog = FindBrowseDialog();
      if (!dialog) return nullptr;
      return SelectedItemText(dialog) == L"rbtk-folder-choice" || ++polls > 60 ? dialog : nullptr;
    };
    WhenShown(selectionShown, [&](HWND dialog) {
      selected = SelectedItemText(dialog);
      for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (WideText(child) == L"歌詞データを出力するフォルダを選んで下さい") title = WideText(child);
      }
      SendMessageW(dialog, WM_COMMAND, selected == L"rbtk-folder-choice" ? IDOK : IDCANCEL, 0);
    });
    path = FromWide(folder_);
    bool chosen = SelectFolder(nullptr, kOutputPrompt, path);
    EXPECT_EQ(chosen, selected == L"rbtk-folder-choice");
  }
  EXPECT_EQ(selected, L"rbtk-folder-choice");
  EXPECT_EQ(title, L"歌詞データを出力するフォルダを選んで下さい");
  EXPECT_EQ(path, FromWide(folder_));
}

TEST_F(ShellFolderDialog, CancelLeavesThePathUnchanged) {
  WhenShown(FindBrowseDialog, [](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
  std::string path = "C:\\nowhere";
  EXPECT_FALSE(SelectFolder(nullptr, kOutputPrompt, path));
  EXPECT_EQ(path, "C:\\nowhere");
}

}  // namespace
}  // namespace rbtk::test
