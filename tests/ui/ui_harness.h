// What the window tests share: the program's windows created as at start-up,
// the shell services replaced by recorders, and a way to act inside a modal
// window's own message loop.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "message_dialog.h"
#include "program.h"
#include "shell_services.h"

namespace rbtk::test {

// Everything the windows asked of the shell since the fixture started.
struct ShellRecord {
  std::vector<HelpRequest> help;
  std::vector<std::string> openedAddresses;
  // Folder dialog: each call is recorded; it answers with `folderAnswer`
  // (true: confirms `chosenFolder`) and leaves the path alone otherwise.
  struct FolderCall {
    std::string prompt;
    std::string entryPath;
  };
  std::vector<FolderCall> folderCalls;
  bool folderAnswer = false;
  std::string chosenFolder;
};

ShellRecord& Recorded();

// A plain message box as the tests saw it.
struct PlainMessage {
  std::wstring caption;
  std::wstring text;  // of every label in it
  int buttons = 0;
  bool icon = false;
};

// An empty registry for the program, as at a first start: the keys that it
// reads are deleted before each test. Plain message boxes are recorded and
// answered with OK.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The plain message boxes shown so far.
  const std::vector<PlainMessage>& PlainMessages();
};

// Creates the program's windows (hidden) with recording shell services, as a
// first start, over an empty registry. Checks afterwards that no WM_QUIT is
// left behind for the next test.
class ProgramTest : public RegistryTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Ends the program without closing the main window (no FormClose), and
  // starts it again with the registry as it stands.
  void StartAgain();
  // Closes the main window as the user does (FormClose runs) and starts the
  // program again.
  void CloseAndStartAgain();
  TForm1& Form() { return *windows_.Form1; }
  HWND Control(int id) { return windows_.Form1->Control(id); }
  void Click(int id);
  bool Checked(int id) { return windows_.Form1->Checked(id); }
  std::wstring Text(int id);
  void SetText(int id, const wchar_t* text);
  // Switches the tab strip to `page` as a click on its tab does.
  void ShowPage(int page);
  // True when the main window ended: destroyed and WM_QUIT posted.
  bool ProgramEnded();

  ProgramWindows windows_;

 private:
  ShellServices previous_{};
};

// ProgramTest with MessageDlg shown as the program shows it: a modal dialog.
class ProgramWithMessagesTest : public ProgramTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  MessageDialogPresenter presenter_;
  MessagePresenter* previous_ = nullptr;
};

// Runs `action` from a timer, inside whatever message loop is running, once
// `find` returns a visible window; `find` is asked every 50 ms.
void WhenShown(std::function<HWND()> find, std::function<void(HWND)> action);

// The visible top-level window of this thread that holds a control with
// identifier `id`, if any.
HWND ShownWindowWithControl(int id);

// The caption or text of a window.
std::wstring WideText(HWND window);

}  // namespace rbtk::test
