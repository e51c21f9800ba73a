// The "参照" buttons beside the seven path edits: the shell's folder dialog,
// starting at the edit's folder, writes the chosen folder into the edit.
#include "main_window.h"
#include "main_window_ids.h"
#include "shell_services.h"
#include "window_text.h"

namespace rbtk {
namespace {

struct FolderButton {
  int button;
  int edit;
  const char* prompt;
};

// One row per button: the order of their tags 0 to 5, then the music folder.
// The four output folders share one prompt.
constexpr FolderButton kFolderButtons[] = {
    {IDC_Button2, IDC_PathPenorat, "ぺのらと「ぱる弐」が存在するディスクを選んで下さい"},
    {IDC_Button_PathCDWords, IDC_PathCDWords,
     "CD-Wordsがインストールされているフォルダを選んで下さい"},
    {IDC_Button_PathCDWordsData, IDC_PathCDWordsData, "歌詞データを出力するフォルダを選んで下さい"},
    {IDC_Button_PathDSMPData, IDC_PathDSMPData, "歌詞データを出力するフォルダを選んで下さい"},
    {IDC_Button_PathWinampData, IDC_PathWinampData, "歌詞データを出力するフォルダを選んで下さい"},
    {IDC_Button_PathLRCData, IDC_PathLRCData, "歌詞データを出力するフォルダを選んで下さい"},
    {IDC_Button_PathLRCMusic, IDC_PathLRCMusic, "音楽ファイルのあるフォルダを選んで下さい"},
};

}  // namespace

void TForm1::Button2Click(int button) {
  for (const FolderButton& row : kFolderButtons) {
    if (row.button != button) continue;
    HWND edit = Control(row.edit);
    std::string path = GetText(edit);
    if (Shell().selectFolder(window_, row.prompt, path)) SetText(edit, path);
    return;
  }
}

}  // namespace rbtk
