/*
 * Runs the program's windows on the test's own thread and stands in for the user and the shell.
 * Shell requests land in one shared record, while thread timers, which fire inside whichever
 * message loop is running, answer plain message boxes and act in modal windows that block the
 * test's own call. Set-up goes from registry to shell services to windows, and tear-down runs the
 * other way. A WM_QUIT outlives its window in the thread's queue, so restarts and tear-down take
 * it out.
 */
#include "ui_harness.h"

#include <commctrl.h>

#include "application.h"
#include "platform/windows_text.h"
#include "registry_key.h"
#include "window_text.h"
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

// A plain message box: a dialog with an OK button captioned with the
// program's title alone, as none of the program's own dialogs is.
bool IsPlainMessage(HWND window) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  return IsWindowVisible(window) && lstrcmpW(className, L"#32770") == 0 &&
         WideText(window) == ToWide(kApplicationTitle) && GetDlgItem(window, IDOK);
}

PlainMessage Describe(HWND box) {
  PlainMessage message;
  message.caption = WideText(box);
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    wchar_t kind[32] = {};
    GetClassNameW(child, kind, 32);
    if (lstrcmpiW(kind, L"Button") == 0) ++message.buttons;
    if (lstrcmpiW(kind, L"Static") != 0) continue;
    // The type bits of the style tell the kinds of label apart: an icon label adds no text, and
    // counts only if a picture is set in it.
    if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      message.icon = message.icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
    } else {
      message.text += WideText(child);
    }
  }
  return message;
}

std::vector<PlainMessage> plainMessages;
UINT_PTR plainMessageTimer = 0;

void CALLBACK AnswerPlainMessages(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM) -> BOOL {
        if (!IsPlainMessage(window)) return TRUE;
        plainMessages.push_back(Describe(window));
        // Posted, so that the enumeration ends before the box closes. Posted messages are fetched
        // ahead of timer messages, so the box takes its OK before the next tick could record it
        // again.
        PostMessageW(window, WM_COMMAND, IDOK, 0);
        return TRUE;
      },
      0);
}

void ForgetQuit() {
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

std::function<HWND()> pendingFind;
std::function<void(HWND)> pendingAction;

void CALLBACK PollForWindow(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND shown = pendingFind ? pendingFind() : nullptr;
  if (!shown || !IsWindowVisible(shown)) return;
  // The timer and the pending pair are cleared before the action runs, since the action may run a
  // message loop or call WhenShown itself, and a further tick must not find the old pair.
  KillTimer(nullptr, timer);
  auto action = std::move(pendingAction);
  pendingFind = nullptr;
  action(shown);
}

}  // namespace

ShellRecord& Recorded() { return record; }

void RegistryTest::SetUp() {
  for (const char* path : {"software\\Quenwood", "Software\\Upcheck", "Software\\DELTA"}) {
    RegistryKey::DeleteTree(path);
  }
  plainMessages.clear();
  plainMessageTimer = SetTimer(nullptr, 0, 50, AnswerPlainMessages);
}

void RegistryTest::TearDown() { KillTimer(nullptr, plainMessageTimer); }

const std::vector<PlainMessage>& RegistryTest::PlainMessages() { return plainMessages; }

void ProgramTest::SetUp() {
  RegistryTest::SetUp();
  record = ShellRecord{};
  previous_ = SetShellServices({RecordFolderCall, RecordHelp, RecordAddress});
  windows_ = CreateProgramWindows(GetModuleHandleW(nullptr));
}

void ProgramTest::StartAgain() {
  // Emptied first, because assigning the new windows directly would create them while the old ones
  // still existed.
  windows_ = ProgramWindows{};
  ForgetQuit();
  windows_ = CreateProgramWindows(GetModuleHandleW(nullptr));
}

void ProgramTest::CloseAndStartAgain() {
  SendMessageW(windows_.Form1->Handle(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(ProgramEnded());
  windows_ = CreateProgramWindows(GetModuleHandleW(nullptr));
}

void ProgramTest::TearDown() {
  // Asked before the windows go: a main window still alive must post WM_QUIT as it is destroyed
  // here, while for one already closed the test must have taken the WM_QUIT out, as ProgramEnded
  // does.
  bool destroyedHere = IsWindow(windows_.Form1->Handle());
  windows_ = ProgramWindows{};
  MSG quit;
  bool quitPosted = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  EXPECT_EQ(quitPosted, destroyedHere) << "closing the main window must end the message loop";
  SetShellServices(previous_);
  RegistryTest::TearDown();
}

void ProgramWithMessagesTest::SetUp() {
  ProgramTest::SetUp();
  previous_ = SetMessagePresenter(&presenter_);
}

void ProgramWithMessagesTest::TearDown() {
  SetMessagePresenter(previous_);
  ProgramTest::TearDown();
}

// Returns once the click has been handled. A click that opens a modal window therefore blocks
// here, and WhenShown has to be called beforehand.
void ProgramTest::Click(int id) { SendMessageW(Control(id), BM_CLICK, 0, 0); }

std::wstring ProgramTest::Text(int id) { return GetWideText(Control(id)); }

void ProgramTest::SetText(int id, const wchar_t* text) { SetWindowTextW(Control(id), text); }

void ProgramTest::ShowPage(int page) {
  SendMessageW(Control(IDC_PageControl1), TCM_SETCURFOCUS, static_cast<WPARAM>(page), 0);
}

// Takes the WM_QUIT out of the queue, so a second call for the same ending returns false.
bool ProgramTest::ProgramEnded() {
  MSG quit;
  bool quitPosted = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  return !IsWindow(windows_.Form1->Handle()) && quitPosted;
}

// Holds one pair at a time: a call made before the last one has fired replaces its `find` and
// `action`.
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
