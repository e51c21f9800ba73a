// MessageDlg as the program shows it, and the plain message box.
#include <windows.h>

#include <algorithm>
#include <functional>

#include "message_dialog.h"
#include "message_dialog_ids.h"
#include "plain_message.h"
#include "ui_harness.h"

namespace rbtk::test {
namespace {

// Show copies the dialog's caption, text, icon and visible buttons into the members before it
// answers, so a test can check them after the dialog has closed.
class MessageDialog : public ProgramWithMessagesTest {
 protected:
  // Shows the message, and when it is up, records what it shows and runs
  // `answer` on it.
  MessageResult Show(MessageType type, unsigned buttons, std::function<void(HWND)> answer) {
    // Set up before MessageDlg is called, because that call returns only when the dialog has been
    // answered.
    WhenShown([] { return ShownWindowWithControl(IDC_MessageText); },
              [this, answer](HWND dialog) {
                caption_ = WideText(dialog);
                text_ = WideText(GetDlgItem(dialog, IDC_MessageText));
                icon_ = reinterpret_cast<HICON>(
                    SendDlgItemMessageW(dialog, IDC_MessageIcon, STM_GETICON, 0, 0));
                // One test may call Show several times on the same fixture; without this the
                // buttons of earlier messages would add up.
                shownButtons_.clear();
                // The captions are collected in this fixed order, which the expected lists must
                // follow. A button that exists but is hidden counts as not shown.
                for (int id : {IDOK, IDABORT, IDIGNORE, IDHELP}) {
                  HWND button = GetDlgItem(dialog, id);
                  if (button && IsWindowVisible(button)) shownButtons_.push_back(WideText(button));
                }
                // Comes last, since the answer may close the dialog and its controls could then no
                // longer be read.
                answer(dialog);
              });
    // 34 is the help topic that the Help and F1 tests expect to find recorded.
    return MessageDlg("フォルダ「C:\\歌詞」に書き込めません。\n次へ進みますか？", type, buttons, 34);
  }

  static void Press(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

  std::wstring caption_, text_;
  HICON icon_ = nullptr;
  std::vector<std::wstring> shownButtons_;
};

TEST_F(MessageDialog, ShowsExactlyTheButtonsAskedFor) {
  struct Case {
    unsigned buttons;
    std::vector<std::wstring> shown;
  };
  const Case cases[] = {
      {kButtonOk, {L"OK"}},
      {kButtonOk | kButtonHelp, {L"OK", L"ヘルプ"}},
      {kButtonAbort | kButtonIgnore, {L"中止", L"無視"}},
      {kButtonAbort | kButtonIgnore | kButtonHelp, {L"中止", L"無視", L"ヘルプ"}},
      {kButtonOk | kButtonAbort | kButtonIgnore | kButtonHelp, {L"OK", L"中止", L"無視", L"ヘルプ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    // IDCANCEL closes the dialog whichever buttons it has; pressing OK would not do for the cases
    // without that button.
    Show(MessageType::Error, c.buttons, [](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(shownButtons_, c.shown);
    EXPECT_EQ(text_, L"フォルダ「C:\\歌詞」に書き込めません。\n次へ進みますか？");
  }
}

TEST_F(MessageDialog, ShowsTheIconAndCaptionOfItsType) {
  struct Case {
    MessageType type;
    const wchar_t* icon;
    const wchar_t* caption;
  };
  const Case cases[] = {
      {MessageType::Error, IDI_ERROR, L"エラー"},
      {MessageType::Warning, IDI_WARNING, L"警告"},
      {MessageType::Information, IDI_INFORMATION, L"情報"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Show(c.type, kButtonOk, [](HWND dialog) { Press(dialog, IDOK); });
    // LoadIconW returns the same shared handle for a system icon each time, so comparing handles
    // is enough to tell the icons apart.
    EXPECT_EQ(icon_, LoadIconW(nullptr, c.icon));
    EXPECT_EQ(caption_, c.caption);
  }
}

TEST_F(MessageDialog, ReturnsTheButtonPressedAndCancelForEscAndTheCloseBox) {
  const unsigned all = kButtonOk | kButtonAbort | kButtonIgnore | kButtonHelp;
  EXPECT_EQ(Show(MessageType::Warning, all, [](HWND d) { Press(d, IDOK); }), MessageResult::Ok);
  EXPECT_EQ(Show(MessageType::Warning, all, [](HWND d) { Press(d, IDABORT); }), MessageResult::Abort);
  EXPECT_EQ(Show(MessageType::Warning, all, [](HWND d) { Press(d, IDIGNORE); }),
            MessageResult::Ignore);
  // This is the command that the dialog manager sends for Esc. Neither button shown is a cancel
  // button, yet the result must be Cancel and not Abort or Ignore.
  EXPECT_EQ(Show(MessageType::Warning, kButtonAbort | kButtonIgnore,
                 [](HWND d) { SendMessageW(d, WM_COMMAND, IDCANCEL, 0); }),
            MessageResult::Cancel);
  EXPECT_EQ(Show(MessageType::Warning, kButtonAbort | kButtonIgnore,
                 [](HWND d) { SendMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); }),
            MessageResult::Cancel);
}

// Help opens the message's topic in the manual and leaves
// the question open.
TEST_F(MessageDialog, HelpShowsTheTopicAndWaitsForAnAnswer) {
  // Both presses happen within one answer. Had Help closed the dialog, the press on Ignore would
  // come too late and the result would not be Ignore.
  MessageResult answer = Show(MessageType::Error, kButtonAbort | kButtonIgnore | kButtonHelp,
                              [](HWND dialog) {
                                Press(dialog, IDHELP);
                                Press(dialog, IDIGNORE);
                              });
  EXPECT_EQ(answer, MessageResult::Ignore);
  ASSERT_EQ(Recorded().help.size(), 1u);
  EXPECT_EQ(Recorded().help[0].command, static_cast<unsigned>(HELP_CONTEXT));
  EXPECT_EQ(Recorded().help[0].datum, 34u);
}

// A real F1 keystroke, through the dialog's own message loop, asks for the
// same topic as Help, whether Help is shown or not, and leaves the question
// open.
TEST_F(MessageDialog, F1ShowsTheTopicWithOrWithoutAHelpButton) {
  const unsigned withAndWithoutHelp[] = {kButtonOk, kButtonOk | kButtonHelp};
  for (unsigned buttons : withAndWithoutHelp) {
    SCOPED_TRACE(buttons);
    // The record outlasts a single message, so it is emptied for the count of one below to hold in
    // the second round too.
    Recorded().help.clear();
    MessageResult answer = Show(MessageType::Error, buttons, [](HWND dialog) {
      // SendInput delivers keys to whichever window has the keyboard, so the dialog must be in the
      // foreground first.
      SetForegroundWindow(dialog);
      INPUT keys[2] = {};
      keys[0].type = keys[1].type = INPUT_KEYBOARD;
      keys[0].ki.wVk = keys[1].ki.wVk = VK_F1;
      keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
      SendInput(2, keys, sizeof(INPUT));
      DWORD until = GetTickCount() + 3000;
      // Gives null until the help request is recorded or three seconds have passed. Either way OK
      // is then pressed, so a lost keystroke ends in a failed check and not in a dialog that waits
      // for ever.
      WhenShown([dialog, until] { return Recorded().help.empty() && GetTickCount() < until ? nullptr : dialog; },
                [](HWND shown) { Press(shown, IDOK); });
    });
    EXPECT_EQ(answer, MessageResult::Ok);
    ASSERT_EQ(Recorded().help.size(), 1u);
    EXPECT_EQ(Recorded().help[0].command, static_cast<unsigned>(HELP_CONTEXT));
    EXPECT_EQ(Recorded().help[0].datum, 34u);
  }
}

TEST_F(MessageDialog, DisablesTheMainWindowWhileShown) {
  HWND form = Form().Handle();
  ShowWindow(form, SW_SHOWNORMAL);
  SetActiveWindow(form);
  // Starts as true so that the check below fails if the callback never runs.
  bool formEnabled = true;
  Show(MessageType::Information, kButtonOk, [&](HWND dialog) {
    formEnabled = IsWindowEnabled(form);
    Press(dialog, IDOK);
  });
  EXPECT_FALSE(formEnabled);
  EXPECT_TRUE(IsWindowEnabled(form));
}

TEST_F(MessageDialog, PlainMessageBoxHasTheTitleTheTextAndOneOkWithoutIcon) {
  ShowPlainMessage("レジストリに書き込めません");
  ASSERT_EQ(PlainMessages().size(), 1u);
  EXPECT_EQ(PlainMessages()[0].caption, L"るびてか");
  EXPECT_EQ(PlainMessages()[0].text, L"レジストリに書き込めません");
  EXPECT_EQ(PlainMessages()[0].buttons, 1);
  EXPECT_FALSE(PlainMessages()[0].icon);
}

}  // namespace
}  // namespace rbtk::test
