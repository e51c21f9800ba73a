// ui_showcase: shows one scene of the program's windows for scripts/screenshots
// and ends by itself after ten seconds. Scenes: page0 to page3 (the tab
// pages at their design values), page1on and page3on (the CD-Words and Winamp
// pages with every option on), about, message (a MessageDlg with Abort,
// Ignore and Help) and progress (the progress dialog with sample texts).
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "../../generate/progress_dialog_ids.h"
#include "main_window_ids.h"
#include "message_dialog.h"
#include "message_dlg.h"
#include "program.h"

namespace {

void ShowPage(rbtk::TForm1& form, int page) {
  SendMessageW(form.Control(IDC_PageControl1), TCM_SETCURFOCUS, static_cast<WPARAM>(page), 0);
}

void Click(rbtk::TForm1& form, int id) { SendMessageW(form.Control(id), BM_CLICK, 0, 0); }

}  // namespace

int main(int argc, char** argv) {
  const std::string scene = argc > 1 ? argv[1] : "page0";
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  rbtk::MessageDialogPresenter messages;
  rbtk::SetMessagePresenter(&messages);
  rbtk::ProgramWindows windows = rbtk::CreateProgramWindows(GetModuleHandleW(nullptr));
  rbtk::TForm1& form = *windows.Form1;
  SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR, DWORD) { ExitProcess(0); });

  if (scene.rfind("page", 0) == 0 && scene.size() >= 5) {
    int page = scene[4] - '0';
    if (scene == "page1on") Click(form, IDC_FCDWords);
    if (scene == "page3on") {
      Click(form, IDC_FWinamp);
      Click(form, IDC_FWinampCreateFolder);
      Click(form, IDC_FWinampEX);
      SetWindowTextW(form.Control(IDC_PathWinampData), L"C:\\歌詞データ\\Winamp");
    }
    ShowPage(form, page);
  } else if (scene == "progress") {
    HWND box = windows.AbortBox->Handle();
    SetDlgItemTextW(box, IDC_AbortBox_Status0, L"rbtk0001.dat");
    SetDlgItemTextW(box, IDC_AbortBox_Status1, L"ディスク１　ぱる弐");
    SetDlgItemTextW(box, IDC_AbortBox_Status2, L"はじまりの歌");
    SetDlgItemTextW(box, IDC_AbortBox_Status3, L"42 %");
    SendDlgItemMessageW(box, IDC_AbortBox_ProgressBar1, PBM_SETPOS, 42, 0);
  }
  // The modal windows run their own loops until the timer ends the program.
  ShowWindow(form.Handle(), SW_SHOWNORMAL);
  if (scene == "progress") ShowWindow(windows.AbortBox->Handle(), SW_SHOW);
  if (scene == "about") windows.AboutBox->ShowModal();
  if (scene == "message") {
    rbtk::MessageDlg("データファイル「C:\\rbtk\\rbtk0001.dat」は読み込めません。\n"
                     "このファイルを飛ばして次のファイルへ進みますか？",
                     rbtk::MessageType::Warning,
                     rbtk::kButtonAbort | rbtk::kButtonIgnore | rbtk::kButtonHelp, 26);
  }
  rbtk::RunMessageLoop(windows);
  return 0;
}
