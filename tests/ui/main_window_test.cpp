// The main window: its pages, help requests and the one way it closes.
#include <windows.h>
#include <commctrl.h>

#include "main_window_ids.h"
#include "ui_harness.h"

namespace rbtk::test {
namespace {

using MainWindow = ProgramTest;

// Whether the page holding `control` is the one shown (the main window
// itself stays hidden in these tests).
bool PageShown(HWND control) {
  // Reads the page's own style bit. IsWindowVisible also needs every ancestor to be visible, so
  // under the hidden main window it would be false for the shown page too. The control must be a
  // direct child of its page, because only one parent is looked at.
  return GetWindowLongPtrW(GetParent(control), GWL_STYLE) & WS_VISIBLE;
}

TEST_F(MainWindow, StartsOnTheFirstPageWithTheDesignValues) {
  EXPECT_FALSE(IsWindowVisible(Form().Handle())) << "created hidden; start-up shows it";
  EXPECT_EQ(SendMessageW(Control(IDC_PageControl1), TCM_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(PageShown(Control(IDC_FUseRegistry)));
  EXPECT_FALSE(PageShown(Control(IDC_FCDWords)));

  // These options start off. The id streamed after each check names the control that failed, as
  // the loop itself does not show which one it was.
  for (int flag : {IDC_FUseRegistry, IDC_FUseUpcheck, IDC_FCDWords, IDC_FDSMP, IDC_FDSMPCreateFolder,
                   IDC_FDSMPFilenamefromSongs, IDC_FWinamp, IDC_FWinampEX, IDC_FWinampCreateFolder,
                   IDC_FWinampFilenamefromSongs, IDC_FLRC, IDC_FLRCShiftJIS, IDC_FLRCBeside,
                   IDC_FLRCReplaceOthers, IDC_FLRCTags, IDC_FLRCSylt}) {
    EXPECT_FALSE(Checked(flag)) << flag;
  }
  // The first three are the counterparts of choices expected off above: serial names against names
  // from songs, twice, and UTF-8 against Shift-JIS. A changed default therefore has to be changed
  // in both places. The gap-line option has no such partner.
  EXPECT_TRUE(Checked(IDC_FDSMPFilenameSerial));
  EXPECT_TRUE(Checked(IDC_FWinampFilenameSerial));
  EXPECT_TRUE(Checked(IDC_FLRCUTF8));
  EXPECT_TRUE(Checked(IDC_FLRCGapLines));
  // The doubled backslash is C++ escaping; the edit holds a single one between the album and the
  // track number.
  EXPECT_EQ(Text(IDC_LRCNameTemplate), L"{album}\\{track2} {title}");
  EXPECT_EQ(Text(IDC_DSMPPrefix), L"TRACK");
  EXPECT_EQ(Text(IDC_WinampPrefix), L"TRACK");
  for (int path : {IDC_PathPenorat, IDC_PathCDWords, IDC_PathCDWordsData, IDC_PathDSMPData,
                   IDC_PathWinampData, IDC_PathLRCData, IDC_PathLRCMusic}) {
    EXPECT_EQ(Text(path), L"") << path;
  }

  RECT client;
  GetClientRect(Form().Handle(), &client);
  // The two style bits are tested together, so either a sizing border or a maximize box alone
  // fails the check.
  EXPECT_FALSE(GetWindowLongPtrW(Form().Handle(), GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX));
  EXPECT_TRUE(GetWindowLongPtrW(Form().Handle(), GWL_STYLE) & WS_MINIMIZEBOX);
  EXPECT_NE(SendMessageW(Form().Handle(), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(Form().Handle(), WM_GETICON, ICON_SMALL, 0), 0);
}

// Controls are grouped by the page they belong to, and all controls of a page share one context
// number. A new control belongs in its page's row, a new label in the list of those that carry
// none.
TEST_F(MainWindow, EveryControlButTheLabelsCarriesItsPagesHelpContext) {
  struct Case {
    unsigned long context;
    std::vector<int> controls;
  };
  const Case cases[] = {
      {22, {IDC_GroupBox1, IDC_FUseRegistry, IDC_FUseUpcheck, IDC_GroupBox2, IDC_PathPenorat,
            IDC_Button2}},
      {6, {IDC_GroupBox5, IDC_FCDWords, IDC_Group_CDWordsPath, IDC_PathCDWords,
           IDC_Button_PathCDWords, IDC_PathCDWordsData, IDC_Button_PathCDWordsData}},
      {24, {IDC_GroupBox6, IDC_FDSMP, IDC_Group_DSMPPath, IDC_PathDSMPData, IDC_Button_PathDSMPData,
            IDC_FDSMPCreateFolder, IDC_FDSMPFilenamefromSongs, IDC_FDSMPFilenameSerial,
            IDC_DSMPPrefix}},
      {25, {IDC_GroupBox4, IDC_FWinamp, IDC_FWinampEX, IDC_Group_WinampPath, IDC_PathWinampData,
            IDC_Button_PathWinampData, IDC_FWinampCreateFolder, IDC_FWinampFilenamefromSongs,
            IDC_FWinampFilenameSerial, IDC_WinampPrefix}},
      {38, {IDC_GroupBox7, IDC_FLRC, IDC_FLRCGapLines, IDC_FLRCUTF8, IDC_FLRCShiftJIS, IDC_Group_LRCPath,
            IDC_PathLRCData, IDC_Button_PathLRCData, IDC_LRCNameTemplate, IDC_Button_LRCNameDefault,
            IDC_FLRCBeside, IDC_PathLRCMusic, IDC_Button_PathLRCMusic, IDC_FLRCReplaceOthers, IDC_FLRCTags,
            IDC_FLRCSylt}},
  };
  for (const Case& page : cases) {
    for (int id : page.controls) EXPECT_EQ(GetWindowContextHelpId(Control(id)), page.context) << id;
  }
  for (int label : {IDC_Label_PathPenorat, IDC_Label_PathCDWords, IDC_Label_DSMP1, IDC_Label_DSMP2,
                    IDC_Label_Winamp2, IDC_Label_LRCEncoding, IDC_Label_LRCNameTemplate,
                    IDC_Label_PathLRCMusic}) {
    // Zero is what Windows returns for a window that has no help context set.
    EXPECT_EQ(GetWindowContextHelpId(Control(label)), 0u) << label;
  }
  for (int button : {IDC_Button_Run, IDC_Button_Help, IDC_Button_Exit}) {
    EXPECT_EQ(GetWindowContextHelpId(Control(button)), 0u) << button;
  }
  // The tab strip belongs to no single page; 22 is the number of the first page, shown at the
  // start, and it changes as pages are switched.
  EXPECT_EQ(GetWindowContextHelpId(Control(IDC_PageControl1)), 22u);
}

// Ctrl+Tab and Ctrl+PageDown forward, with Shift or PageUp back, round the
// five pages; other keys and other windows' keys pass.
TEST_F(MainWindow, ControlTabSwitchesPages) {
  // Hands a made-up key message straight to SwitchPageByKey, without the message queue. The
  // modifiers are not part of such a message, so they are set in the thread's keyboard state,
  // where 0x80 marks a key as down. The state is cleared afterwards so that Ctrl or Shift does not
  // stay held for the next press.
  auto press = [this](WPARAM key, bool shift, HWND target) {
    BYTE keys[256] = {};
    keys[VK_CONTROL] = 0x80;
    if (shift) keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    MSG message{};
    message.hwnd = target;
    message.message = WM_KEYDOWN;
    message.wParam = key;
    bool switched = Form().SwitchPageByKey(message);
    BYTE released[256] = {};
    SetKeyboardState(released);
    return switched;
  };
  auto shown = [this] { return SendMessageW(Control(IDC_PageControl1), TCM_GETCURSEL, 0, 0); };
  HWND edit = Control(IDC_PathPenorat);
  EXPECT_TRUE(press(VK_TAB, false, edit));
  EXPECT_EQ(shown(), 1);
  EXPECT_TRUE(PageShown(Control(IDC_FCDWords)));
  EXPECT_TRUE(press(VK_NEXT, false, Form().Handle()));
  EXPECT_EQ(shown(), 2);
  // From page 2, Shift+Tab goes to 1, the first PageUp to 0, and the second wraps round to 4.
  EXPECT_TRUE(press(VK_TAB, true, edit));
  EXPECT_TRUE(press(VK_PRIOR, false, edit));
  EXPECT_TRUE(press(VK_PRIOR, false, edit));
  EXPECT_EQ(shown(), 4) << "back past the first page to the last";
  EXPECT_TRUE(PageShown(Control(IDC_FLRC)));
  // The presses were addressed to an edit on the first page, which is now hidden; focus has to end
  // on the tab strip, not on a control nobody can see.
  EXPECT_EQ(GetFocus(), Control(IDC_PageControl1));
  // Ctrl is down here as well, so 'A' is refused for the key itself, and the next Ctrl+Tab only
  // for the window it is addressed to.
  EXPECT_FALSE(press('A', false, edit));
  EXPECT_FALSE(press(VK_TAB, false, windows_.AboutBox->Handle()));
  EXPECT_EQ(shown(), 4);
}

TEST_F(MainWindow, HelpForThisPageFollowsTheShownPage) {
  // Indexed by page number, from 0 to 4; the numbers do not rise with the pages.
  const unsigned long contexts[] = {22, 6, 24, 25, 38};
  // Going from last to first makes the opening step a real change of page. Each page adds two
  // requests, first from the button, then from the menu item.
  for (int page = 4; page >= 0; --page) {
    ShowPage(page);
    EXPECT_EQ(GetWindowContextHelpId(Control(IDC_PageControl1)), contexts[page]);
    Click(IDC_Button_Help);
    SendMessageW(Form().Handle(), WM_COMMAND, IDM_HelpthisPage, 0);
  }
  ASSERT_EQ(Recorded().help.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const HelpRequest& request = Recorded().help[static_cast<std::size_t>(i)];
    EXPECT_EQ(request.command, static_cast<unsigned>(HELP_CONTEXT));
    // Two requests per page in descending order: requests 0 and 1 give index 4, context 38, and
    // requests 8 and 9 give index 0, context 22.
    EXPECT_EQ(request.datum, contexts[4 - i / 2]) << "request " << i;
  }
}

TEST_F(MainWindow, ShowsOnlyTheChosenPage) {
  ShowPage(2);
  EXPECT_TRUE(PageShown(Control(IDC_FDSMP)));
  for (int other : {IDC_FUseRegistry, IDC_FCDWords, IDC_FWinamp, IDC_FLRC}) {
    EXPECT_FALSE(PageShown(Control(other))) << other;
  }
}

TEST_F(MainWindow, HelpMenuCommands) {
  // SendMessageW returns only after the command is handled, so the requests are recorded in the
  // order of this list and can be checked by index.
  for (int item : {IDM_Contents1, IDM_SearchforHelpOn1, IDM_HowtoUseHelp1}) {
    SendMessageW(Form().Handle(), WM_COMMAND, static_cast<WPARAM>(item), 0);
  }
  ASSERT_EQ(Recorded().help.size(), 3u);
  const auto& help = Recorded().help;
  EXPECT_EQ(help[0].command, static_cast<unsigned>(HELP_FINDER));
  EXPECT_EQ(help[0].datum, 0u);
  EXPECT_EQ(help[1].command, static_cast<unsigned>(HELP_PARTIALKEY));
  EXPECT_EQ(help[1].keyword, "");
  EXPECT_EQ(help[2].command, static_cast<unsigned>(HELP_HELPONHELP));
  EXPECT_EQ(help[2].datum, 0u);
}

// A real F1 keystroke on the focused tab strip, through the program's own
// message loop handling.
TEST_F(MainWindow, F1OnTheTabStripGivesTheShownPagesTopic) {
  HWND form = Form().Handle();
  // SendInput delivers to the foreground window's focused control, so this test, unlike the
  // others, has to show the window and bring it to the front before setting the focus.
  ShowWindow(form, SW_SHOWNORMAL);
  SetForegroundWindow(form);
  ShowPage(3);
  SetFocus(Control(IDC_PageControl1));
  ASSERT_EQ(GetFocus(), Control(IDC_PageControl1));
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_F1;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(2, keys, sizeof(INPUT)), 2u);
  // The wait ends at the first help request or after three seconds, so a lost keystroke fails the
  // count below instead of hanging the run.
  DWORD until = GetTickCount() + 3000;
  MSG message;
  while (Recorded().help.empty() && GetTickCount() < until) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // A message that IsDialogMessageW handles has already been dispatched; sending it on again
      // would process it twice.
      if (IsDialogMessageW(form, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
  ASSERT_EQ(Recorded().help.size(), 1u);
  EXPECT_EQ(Recorded().help[0].command, static_cast<unsigned>(HELP_CONTEXT));
  EXPECT_EQ(Recorded().help[0].datum, 25u);
}

TEST_F(MainWindow, ExitButtonMenuItemAndCloseBoxAllEndTheProgram) {
  Click(IDC_Button_Exit);
  EXPECT_TRUE(ProgramEnded());

  // The previous way out has ended the program, so each further one starts with a fresh set of
  // windows.
  windows_ = CreateProgramWindows(GetModuleHandleW(nullptr));
  SendMessageW(Form().Handle(), WM_COMMAND, IDM_Exit1, 0);
  EXPECT_TRUE(ProgramEnded());

  windows_ = CreateProgramWindows(GetModuleHandleW(nullptr));
  // This is the command that Windows sends when the user clicks the close box.
  SendMessageW(Form().Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(ProgramEnded());
}

TEST_F(MainWindow, EscDoesNotCloseTheWindow) {
  // The dialog manager turns Esc into this command. IsWindow asks whether the window still exists,
  // which holds for a hidden one too.
  SendMessageW(Form().Handle(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(IsWindow(Form().Handle()));
}

}  // namespace
}  // namespace rbtk::test
