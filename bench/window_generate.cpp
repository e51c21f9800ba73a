// rbtk-window-generate: the Windows program's generation command, driven
// with rbtk-generate's arguments, so that scripts/benchmark can time the
// window against the command line over the same collection. It puts the
// options into the main window's controls, presses 歌詞ファイル生成 and
// answers the file dialog with the data files; messages go to standard error
// and are answered OK. Exit status 0 when no message was shown, 1 otherwise,
// 2 for wrong arguments. Not shipped; it needs a display.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "main_window_ids.h"
#include "message_dlg.h"
#include "open_dialog_answer.h"
#include "platform/windows_text.h"
#include "program.h"
#include "terminal.h"

namespace {

class PrintedMessages final : public rbtk::MessagePresenter {
 public:
  rbtk::MessageResult Present(const rbtk::Message& message) override {
    rbtk::cli::Write(rbtk::cli::Stream::Error, message.text + "\n");
    ++shown;
    return rbtk::MessageResult::Ok;
  }
  int shown = 0;
};

std::vector<std::wstring> chosenFiles;

void CALLBACK AnswerFileDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = rbtk::test::ShownOpenDialog1();
  if (!dialog) return;
  KillTimer(nullptr, timer);
  rbtk::test::AnswerOpenDialog1(dialog, chosenFiles);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments;
  int unconvertible = 0;
  rbtk::cli::CommandLine command;
  std::string error;
  if (!rbtk::cli::ReadArguments(argc, argv, arguments, unconvertible) ||
      !rbtk::cli::ParseCommandLine(arguments, command, error) || command.dataFiles.empty()) {
    rbtk::cli::Write(rbtk::cli::Stream::Error, "rbtk-window-generate: " + error + "\n");
    return 2;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  PrintedMessages messages;
  rbtk::SetMessagePresenter(&messages);

  rbtk::ProgramWindows windows = rbtk::CreateProgramWindows(GetModuleHandleW(nullptr));
  windows.Form1->ShowSettings(command.settings);
  for (const std::string& path : command.dataFiles) chosenFiles.push_back(rbtk::ToWide(path));
  SetTimer(nullptr, 0, 20, AnswerFileDialog);
  // The command runs to its end inside this call.
  SendMessageW(windows.Form1->Control(IDC_Button_Run), BM_CLICK, 0, 0);
  CoUninitialize();
  return messages.shown == 0 ? 0 : 1;
}
