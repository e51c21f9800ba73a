#include "ui_harness.h"

#include <commctrl.h>

#include "platform/windows_text.h"
#include "main_window_ids.h"

namespace rbtk::test {
namespace {

ShellRecord record;

bool RecordFolderCall(HWND, const std::string& prompt, std::string& path) {
  record.folderCalls.push_back({prompt, path});
  if (record.folderAnswer) path = record.chosenFolder;
  return record.folderAnswer;
}

void RecordHelp(HWND, const HelpRequest& request) { record.help.push_back(request); }

void RecordAddress(HWND, const std::string& address) { record.openedAddresses.push_back(address); }

std::function<HWND()> pendingFind;
std::function<void(HWND)> pendingAction;

void CALLBACK PollForWindow(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND shown = pendingFind ? pendingFind() : nullptr;
  if (!shown || !IsWindowVisible(shown)) return;
  KillTimer(nullptr, timer);
  auto action = std::move(pendingAction);
  pendingFind = nullptr;
  action(shown);
}

}  // namespace

ShellRecord& Recorded() { return record; }

void ProgramTest::SetUp() {
  record = ShellRecord{};
  previous_ = SetShellServices({RecordFolderCall, RecordHelp, RecordAddress});
  windows_ = CreateProgramWindows(GetModuleHandleW(nullptr));
}

void ProgramTest::TearDown() {
  bool destroyedHere = IsWindow(windows_.Form1->Handle());
  windows_ = ProgramWindows{};
  MSG quit;
  bool quitPosted = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  EXPECT_EQ(quitPosted, destroyedHere) << "closing the main window must end the message loop";
  SetShellServices(previous_);
}

void ProgramTest::Click(int id) { SendMessageW(Control(id), BM_CLICK, 0, 0); }

std::wstring ProgramTest::Text(int id) { return WideText(Control(id)); }

void ProgramTest::SetText(int id, const wchar_t* text) { SetWindowTextW(Control(id), text); }

void ProgramTest::ShowPage(int page) {
  SendMessageW(Control(IDC_PageControl1), TCM_SETCURFOCUS, static_cast<WPARAM>(page), 0);
}

bool ProgramTest::ProgramEnded() {
  MSG quit;
  bool quitPosted = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  return !IsWindow(windows_.Form1->Handle()) && quitPosted;
}

void WhenShown(std::function<HWND()> find, std::function<void(HWND)> action) {
  pendingFind = std::move(find);
  pendingAction = std::move(action);
  SetTimer(nullptr, 0, 50, PollForWindow);
}

HWND ShownWindowWithControl(int id) {
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        if (IsWindowVisible(window) && GetDlgItem(window, search->id)) {
          search->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring WideText(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

}  // namespace rbtk::test
