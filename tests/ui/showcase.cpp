// ui_showcase: shows one scene of the program's windows for scripts/screenshots
// and ends by itself after ten seconds.
//   ui_showcase SCENE [--describe FILE] [--end-when-described]
// Scenes: page0 to page4 (the tab pages at their design values), page1on,
// page3on and page4on (the CD-Words, Winamp and LRC pages with every option
// on), about, message (a MessageDlg with Abort, Ignore and Help), match (the
// match dialog with a match made by hand) and progress (the progress dialog
// in the middle of a real run: the sample collection's
// first disc two thousand times over, with Winamp output into a temporary
// folder; the run is held still once it is under way, so that the picture
// catches it there).
// Once the scene is posed, --describe writes into FILE the line "at X,Y" (the
// pictured window's top left corner on the screen) and the window's
// description (window_description.h); --end-when-described then ends at once,
// for the test that compares the manual's pictures with the windows.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "main_window_ids.h"
#include "match_dialog.h"
#include "match_example.h"
#include "message_dialog.h"
#include "message_dlg.h"
#include "open_dialog_answer.h"
#include "program.h"
#include "window_description.h"

namespace {

std::string scene;
rbtk::ProgramWindows* shownWindows = nullptr;
const char* descriptionFile = nullptr;
bool endWhenDescribed = false;

HWND PicturedWindow() {
  if (scene == "about") return shownWindows->AboutBox->Handle();
  if (scene == "progress") return shownWindows->AbortBox->Handle();
  if (scene == "message" || scene == "match") return GetActiveWindow();
  return shownWindows->Form1->Handle();
}

// Called once the scene stands as it is to be pictured.
void ScenePosed() {
  if (!descriptionFile) return;
  HWND window = PicturedWindow();
  RECT r;
  GetWindowRect(window, &r);
  std::ofstream(descriptionFile, std::ios::binary | std::ios::trunc)
      << "at " << r.left << "," << r.top << "\n" << rbtk::test::DescribeWindow(window);
  if (endWhenDescribed) ExitProcess(0);
}

void ShowPage(rbtk::TForm1& form, int page) {
  SendMessageW(form.Control(IDC_PageControl1), TCM_SETCURFOCUS, static_cast<WPARAM>(page), 0);
}

void Click(rbtk::TForm1& form, int id) { SendMessageW(form.Control(id), BM_CLICK, 0, 0); }

// The header of the sample data file and its first disc, up to the second.
std::string SampleParts(std::string& disc) {
  std::ifstream in(std::string(RBTK_SAMPLES) + "\\rbtk_sample.dat", std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t first = data.find("[HM01]");
  std::size_t second = data.find("[HM02]");
  disc = data.substr(first, second - first);
  return data.substr(0, first);
}

// A data file of `copies` discs, each the sample's first disc under its own
// key (its sections renamed; its lyric files stay those of the first disc).
std::string LongDataFile(int copies) {
  std::string disc;
  std::string data = SampleParts(disc);
  for (int i = 0; i < copies; ++i) {
    std::string copy = disc;
    std::string section = "[HM" + std::to_string(1000 + i);
    for (std::size_t at = copy.find("[HM01"); at != std::string::npos; at = copy.find("[HM01", at)) {
      copy.replace(at, 5, section);
    }
    data += copy;
  }
  return data;
}

std::wstring folder;

// Answers the data file dialog with the long data file, then holds the run
// still a moment after it has begun.
void CALLBACK ChooseLongDataFile(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = rbtk::test::ShownOpenDialog1();
  if (!dialog) return;
  KillTimer(nullptr, timer);
  rbtk::test::AnswerOpenDialog1(dialog, {folder + L"\\rbtk_long.dat"});
  SetTimer(nullptr, 0, 400, [](HWND, UINT, UINT_PTR, DWORD) {
    ScenePosed();
    Sleep(12000);
    ExitProcess(0);
  });
}

void StartLongRun(rbtk::TForm1& form) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  folder = std::wstring(temp) + L"rbtk_showcase";
  CreateDirectoryW(folder.c_str(), nullptr);
  std::ofstream((folder + L"\\rbtk_long.dat").c_str(), std::ios::binary | std::ios::trunc)
      << LongDataFile(2000);
  SetWindowTextW(form.Control(IDC_PathPenorat), (std::wstring(L"" RBTK_SAMPLES) + L"\\penorat").c_str());
  Click(form, IDC_FWinamp);
  SetWindowTextW(form.Control(IDC_PathWinampData), (folder + L"\\winamp").c_str());
  SetTimer(nullptr, 0, 50, ChooseLongDataFile);
  PostMessageW(form.Control(IDC_Button_Run), BM_CLICK, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  scene = argc > 1 ? argv[1] : "page0";
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--describe") == 0 && i + 1 < argc) descriptionFile = argv[++i];
    if (std::strcmp(argv[i], "--end-when-described") == 0) endWhenDescribed = true;
  }
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  rbtk::MessageDialogPresenter messages;
  rbtk::SetMessagePresenter(&messages);
  rbtk::ProgramWindows windows = rbtk::CreateProgramWindows(GetModuleHandleW(nullptr));
  rbtk::TForm1& form = *windows.Form1;
  shownWindows = &windows;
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
    if (scene == "page4on") {
      Click(form, IDC_FLRC);
      SetWindowTextW(form.Control(IDC_PathLRCData), L"C:\\歌詞データ\\LRC");
      Click(form, IDC_FLRCBeside);
      SetWindowTextW(form.Control(IDC_PathLRCMusic), L"D:\\音楽");
    }
    ShowPage(form, page);
  } else if (scene == "progress") {
    StartLongRun(form);
  }
  // The progress scene is posed once its run is under way; the others once
  // their windows have been drawn.
  if (scene != "progress") {
    SetTimer(nullptr, 0, 1500, [](HWND, UINT, UINT_PTR timer, DWORD) {
      KillTimer(nullptr, timer);
      ScenePosed();
    });
  }
  // The modal windows run their own loops until the timer ends the program.
  ShowWindow(form.Handle(), SW_SHOWNORMAL);
  if (scene == "about") windows.AboutBox->ShowModal();
  if (scene == "message") {
    rbtk::MessageDlg("データファイル「C:\\rbtk\\rbtk0001.dat」は読み込めません。\n"
                     "このファイルを飛ばして次のファイルへ進みますか？",
                     rbtk::MessageType::Warning,
                     rbtk::kButtonAbort | rbtk::kButtonIgnore | rbtk::kButtonHelp, 26);
  }
  if (scene == "match") {
    rbtk::test::MatchExample example = rbtk::test::MakeMatchExample();
    rbtk::ShowMatchDialog(form.Handle(), example.table, example.albums, example.match);
  }
  rbtk::RunMessageLoop(windows);
  return 0;
}
