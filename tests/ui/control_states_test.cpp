// Option-dependent control states, the serial captions and the proposed
// CD-Words output folder, driven by clicks and keystrokes.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control_states.h"
#include "main_window_ids.h"
#include "ui_harness.h"

namespace rbtk::test {
namespace {

using ControlStates = ProgramTest;

// Each of these lists holds controls that are greyed and enabled together. Some hold the check box
// that governs the next list: IDC_FDSMPCreateFolder is in kDSMPFolder and decides about
// kDSMPNames, so the names need both the player and its folder option. Winamp is arranged in the
// same way.
const std::vector<int> kCDWordsGroup = {
    IDC_Group_CDWordsPath, IDC_Label_PathCDWords, IDC_Label_PathCDWordsData, IDC_PathCDWords,
    IDC_PathCDWordsData,   IDC_Button_PathCDWords, IDC_Button_PathCDWordsData};
const std::vector<int> kDSMPFolder = {IDC_Group_DSMPPath, IDC_Label_PathDSMPData, IDC_PathDSMPData,
                                      IDC_Button_PathDSMPData, IDC_FDSMPCreateFolder};
const std::vector<int> kDSMPNames = {IDC_Label_DSMP1, IDC_Label_DSMP2, IDC_FDSMPFilenamefromSongs,
                                     IDC_FDSMPFilenameSerial, IDC_DSMPPrefix};
const std::vector<int> kWinampFolder = {IDC_Group_WinampPath,     IDC_Label_PathWinampData,
                                        IDC_PathWinampData,       IDC_Button_PathWinampData,
                                        IDC_FWinampCreateFolder,  IDC_FWinampEX};
const std::vector<int> kWinampNames = {IDC_Label_Winamp1, IDC_Label_Winamp2,
                                       IDC_FWinampFilenamefromSongs, IDC_FWinampFilenameSerial,
                                       IDC_WinampPrefix};
const std::vector<int> kLRC = {IDC_FLRCGapLines,      IDC_Label_LRCEncoding,     IDC_FLRCUTF8,
                               IDC_FLRCShiftJIS,      IDC_Group_LRCPath,         IDC_Label_PathLRCData,
                               IDC_PathLRCData,       IDC_Button_PathLRCData,    IDC_Label_LRCNameTemplate,
                               IDC_LRCNameTemplate,   IDC_Button_LRCNameDefault, IDC_FLRCBeside};
// Usable only with both IDC_FLRC and IDC_FLRCBeside checked; the latter is itself one of kLRC.
const std::vector<int> kLRCBeside = {IDC_Label_PathLRCMusic, IDC_PathLRCMusic, IDC_Button_PathLRCMusic,
                                     IDC_FLRCReplaceOthers, IDC_FLRCTags};
// The third step of the same chain: it also needs IDC_FLRCTags, which is one of kLRCBeside.
const std::vector<int> kLRCTags = {IDC_FLRCSylt};
// The four output switches are among these, because a greyed switch could not be used to turn its
// output on again.
const std::vector<int> kNeverGreyed = {IDC_FUseRegistry, IDC_FUseUpcheck, IDC_PathPenorat,
                                       IDC_Button2,      IDC_FCDWords,    IDC_FDSMP,
                                       IDC_FWinamp,      IDC_FLRC};

// Uses EXPECT, so one run reports every control of the list that is in the wrong state, with
// `what` naming the group.
void ExpectUsable(const std::vector<int>& controls, bool usable, const TForm1& form,
                  const char* what) {
  for (int id : controls) {
    EXPECT_EQ(static_cast<bool>(IsWindowEnabled(form.Control(id))), usable)
        << what << ": control " << id;
  }
}

// The check boxes are clicked in the order given; the states follow.
struct Combination {
  const char* name;
  // An id given twice is clicked twice, which sets the check box and clears it again.
  std::vector<int> clicks;
  bool cdWords, dsmpFolder, dsmpNames, winampFolder, winampNames;
  // The LRC states default to false, so that rows which leave LRC output off can omit them.
  bool lrc = false;
  bool lrcBeside = false;
  bool lrcTags = false;
};

// Each row gives its clicks and then the expected states in the order of the fields. A row that
// turns an outer option off expects the inner groups greyed as well: after IDC_FLRC,
// IDC_FLRCBeside, IDC_FLRCTags and IDC_FLRCBeside again, the LRC page is usable, but the music
// folder and SYLT are not, although IDC_FLRCTags was clicked only once.
const Combination kCombinations[] = {
    {"design values", {}, false, false, false, false, false},
    {"CD-Words on", {IDC_FCDWords}, true, false, false, false, false},
    {"CD-Words on and off again", {IDC_FCDWords, IDC_FCDWords}, false, false, false, false, false},
    {"DSMP on", {IDC_FDSMP}, false, true, false, false, false},
    {"DSMP on, a folder per disc", {IDC_FDSMP, IDC_FDSMPCreateFolder}, false, true, true, false,
     false},
    {"DSMP with folders per disc, then off",
     {IDC_FDSMP, IDC_FDSMPCreateFolder, IDC_FDSMP}, false, false, false, false, false},
    {"Winamp on", {IDC_FWinamp}, false, false, false, true, false},
    {"Winamp on, a folder per disc", {IDC_FWinamp, IDC_FWinampCreateFolder}, false, false, false,
     true, true},
    {"Winamp folders per disc cleared again",
     {IDC_FWinamp, IDC_FWinampCreateFolder, IDC_FWinampCreateFolder}, false, false, false, true,
     false},
    {"LRC on", {IDC_FLRC}, false, false, false, false, false, true},
    {"LRC on and off again", {IDC_FLRC, IDC_FLRC}, false, false, false, false, false, false},
    {"LRC on, beside the audio files", {IDC_FLRC, IDC_FLRCBeside}, false, false, false, false, false, true, true},
    {"beside the audio files, cleared again",
     {IDC_FLRC, IDC_FLRCBeside, IDC_FLRCBeside}, false, false, false, false, false, true, false},
    {"beside the audio files, LRC off again",
     {IDC_FLRC, IDC_FLRCBeside, IDC_FLRC}, false, false, false, false, false, false, false},
    {"beside the audio files, into their tags",
     {IDC_FLRC, IDC_FLRCBeside, IDC_FLRCTags}, false, false, false, false, false, true, true, true},
    {"into the tags, cleared again",
     {IDC_FLRC, IDC_FLRCBeside, IDC_FLRCTags, IDC_FLRCTags}, false, false, false, false, false, true, true, false},
    {"into the tags, not beside the audio files any more",
     {IDC_FLRC, IDC_FLRCBeside, IDC_FLRCTags, IDC_FLRCBeside}, false, false, false, false, false, true, false, false},
    {"into the tags, LRC off again",
     {IDC_FLRC, IDC_FLRCBeside, IDC_FLRCTags, IDC_FLRC}, false, false, false, false, false, false, false, false},
    {"everything on",
     {IDC_FCDWords, IDC_FDSMP, IDC_FDSMPCreateFolder, IDC_FWinamp, IDC_FWinampCreateFolder, IDC_FLRC,
      IDC_FLRCBeside, IDC_FLRCTags},
     true, true, true, true, true, true, true, true},
};

TEST_F(ControlStates, FollowTheOptionsAsTheyAreClicked) {
  for (const Combination& combination : kCombinations) {
    SCOPED_TRACE(combination.name);
    // New windows for each row, so that its clicks start from the design values and not from what
    // the row before left checked.
    windows_ = CreateProgramWindows(GetModuleHandleW(nullptr));
    MSG quit;
    // A WM_QUIT left in the queue would end the next message loop run on this thread. Where none
    // is waiting, the call does nothing.
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // of the previous window
    for (int id : combination.clicks) Click(id);
    ExpectUsable(kCDWordsGroup, combination.cdWords, Form(), "CD-Words folders");
    ExpectUsable(kDSMPFolder, combination.dsmpFolder, Form(), "DSMP folder");
    ExpectUsable(kDSMPNames, combination.dsmpNames, Form(), "DSMP file names");
    ExpectUsable(kWinampFolder, combination.winampFolder, Form(), "Winamp folder");
    ExpectUsable(kWinampNames, combination.winampNames, Form(), "Winamp file names");
    ExpectUsable(kLRC, combination.lrc, Form(), "LRC");
    ExpectUsable(kLRCBeside, combination.lrcBeside, Form(), "LRC beside the audio files");
    ExpectUsable(kLRCTags, combination.lrcTags, Form(), "lyrics in the tags");
    ExpectUsable(kNeverGreyed, true, Form(), "never greyed");
  }
}

// Options set without their click (as loading stored settings does) take
// effect when the updaters run; a folder per disc stored for a player that is
// off stays greyed until the player is checked.
TEST_F(ControlStates, StoredFolderPerDiscWithThePlayerOff) {
  // BM_SETCHECK changes the check mark without sending the form a click notification, so nothing
  // is updated until the next line asks for it.
  SendMessageW(Control(IDC_FDSMPCreateFolder), BM_SETCHECK, BST_CHECKED, 0);
  Form().UpdatePlayerControls(kDSMPPage);
  ExpectUsable(kDSMPFolder, false, Form(), "DSMP folder");
  ExpectUsable(kDSMPNames, false, Form(), "DSMP file names");

  // One click enables both groups, since the folder option was already checked.
  Click(IDC_FDSMP);
  ExpectUsable(kDSMPFolder, true, Form(), "DSMP folder");
  ExpectUsable(kDSMPNames, true, Form(), "DSMP file names");
}

// The darkest grey level (0 black to 255 white) that the group box paints in
// the band of its caption, as the screen would show it.
int DarkestCaptionPixel(HWND groupBox) {
  RECT box;
  GetClientRect(groupBox, &box);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made compatible with the screen and not with `dc`: a new memory DC holds a monochrome bitmap,
  // and one compatible with it would lose the grey levels.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, box.right, box.bottom);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  // The background is filled first, so that pixels the group box does not paint count as the light
  // button face and not as whatever the bitmap held.
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  // Has the control paint into `dc`, so the result does not depend on its window being visible or
  // uncovered.
  SendMessageW(groupBox, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  int darkest = 255;
  // Only the top two text heights are looked at: with a font 12 pixels high, rows 0 to 23, or
  // fewer in a lower box.
  for (int y = 0; y < box.bottom && y < 2 * metrics.tmHeight; ++y) {
    for (int x = 0; x < box.right; ++x) {
      COLORREF pixel = GetPixel(dc, x, y);
      // The level is the mean of the three colour parts, the same measure that the test below
      // applies to the system's grey.
      darkest = std::min(darkest, (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel)) / 3);
    }
  }
  // The bitmap must be out of the DC before it is deleted, as GDI does not delete one that is
  // still selected.
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return darkest;
}

TEST_F(ControlStates, GreyedGroupBoxesHaveGreyCaptions) {
  COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  int greyLevel = (GetRValue(grey) + GetGValue(grey) + GetBValue(grey)) / 3;
  // With a grey text level of 128, a greyed caption may have no pixel darker than 120, while a
  // usable one must have a pixel darker than 64. The 8 levels leave room for small differences in
  // drawing.
  EXPECT_GE(DarkestCaptionPixel(Control(IDC_Group_WinampPath)), greyLevel - 8);
  // A group box that is not greyed, for comparison: it shows that the measurement does find dark
  // text.
  EXPECT_LT(DarkestCaptionPixel(Control(IDC_GroupBox4)), greyLevel / 2);
  Click(IDC_FWinamp);
  EXPECT_LT(DarkestCaptionPixel(Control(IDC_Group_WinampPath)), greyLevel / 2);
}

TEST_F(ControlStates, SerialCaptionsSelectTheirOwnPagesSerialButton) {
  struct Case {
    int clicked;
    int serial, songs;           // the page clicked on
    int otherSerial, otherSongs;  // the other page, left alone
  };
  const Case cases[] = {
      {IDC_Label_DSMP2, IDC_FDSMPFilenameSerial, IDC_FDSMPFilenamefromSongs,
       IDC_FWinampFilenameSerial, IDC_FWinampFilenamefromSongs},
      {IDC_DSMPPrefix, IDC_FDSMPFilenameSerial, IDC_FDSMPFilenamefromSongs,
       IDC_FWinampFilenameSerial, IDC_FWinampFilenamefromSongs},
      {IDC_Label_Winamp2, IDC_FWinampFilenameSerial, IDC_FWinampFilenamefromSongs,
       IDC_FDSMPFilenameSerial, IDC_FDSMPFilenamefromSongs},
      {IDC_WinampPrefix, IDC_FWinampFilenameSerial, IDC_FWinampFilenamefromSongs,
       IDC_FDSMPFilenameSerial, IDC_FDSMPFilenamefromSongs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked);
    // The windows are kept from case to case, so a box is clicked only when it is not checked yet;
    // a second click would clear it. Each player comes before its folder option, which is greyed
    // until the player is on.
    for (int flag : {IDC_FDSMP, IDC_FDSMPCreateFolder, IDC_FWinamp, IDC_FWinampCreateFolder}) {
      if (!Checked(flag)) Click(flag);
    }
    // Puts both pages on the other radio button, so that a serial button found checked afterwards
    // was set by the click under test.
    Click(IDC_FDSMPFilenamefromSongs);
    Click(IDC_FWinampFilenamefromSongs);
    ASSERT_FALSE(Checked(c.serial));

    HWND clicked = Control(c.clicked);
    // A real mouse click at the control's middle, as the window system sends it.
    RECT box;
    // A client rectangle starts at 0,0, so half of its right and bottom edges is the middle.
    GetClientRect(clicked, &box);
    LPARAM middle = MAKELPARAM(box.right / 2, box.bottom / 2);
    // Sent to the caption itself, so its own handling of the mouse must bring about the selection;
    // no notification is sent to the form on its behalf.
    SendMessageW(clicked, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageW(clicked, WM_LBUTTONUP, 0, middle);

    EXPECT_TRUE(Checked(c.serial));
    EXPECT_FALSE(Checked(c.songs));
    EXPECT_TRUE(Checked(c.otherSongs));
    EXPECT_FALSE(Checked(c.otherSerial));
  }
}

// Stored with LRC output off, the page stays greyed until it is checked,
// the music folder until LRC files go beside the audio files too, and SYLT
// until the lyrics go into the tags as well; the button beside the name
// template restores the default.
TEST_F(ControlStates, TheLRCPageAndItsDefaultNameTemplate) {
  SendMessageW(Control(IDC_FLRC), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(Control(IDC_FLRCBeside), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(Control(IDC_FLRCTags), BM_SETCHECK, BST_CHECKED, 0);
  // Still greyed although all three boxes are now checked, which shows that setting them had no
  // effect of its own.
  ExpectUsable(kLRC, false, Form(), "before the updater");
  ExpectUsable(kLRCBeside, false, Form(), "before the updater");
  ExpectUsable(kLRCTags, false, Form(), "before the updater");
  Form().UpdateLRCControls();
  ExpectUsable(kLRC, true, Form(), "LRC");
  ExpectUsable(kLRCBeside, true, Form(), "LRC beside the audio files");
  ExpectUsable(kLRCTags, true, Form(), "lyrics in the tags");
  // A different text first, so that the default found below must have come from the button.
  SetText(IDC_LRCNameTemplate, L"{disc}");
  Click(IDC_Button_LRCNameDefault);
  EXPECT_EQ(Text(IDC_LRCNameTemplate), L"{album}\\{track2} {title}");
  Click(IDC_FLRCShiftJIS);
  EXPECT_FALSE(Checked(IDC_FLRCUTF8));
  EXPECT_TRUE(Checked(IDC_FWinampFilenameSerial)) << "another page's radio buttons stay";
}

TEST_F(ControlStates, RadioButtonsOfAPageExcludeEachOther) {
  Click(IDC_FDSMP);
  Click(IDC_FDSMPCreateFolder);
  Click(IDC_FDSMPFilenamefromSongs);
  EXPECT_TRUE(Checked(IDC_FDSMPFilenamefromSongs));
  EXPECT_FALSE(Checked(IDC_FDSMPFilenameSerial));
  // Not clicked in this test: it is checked from the start and must stay so when a button of the
  // DSMP page is chosen.
  EXPECT_TRUE(Checked(IDC_FWinampFilenameSerial));
}

// Keystrokes one by one at the end of the edit's text, as after a click
// there; "\b" is Backspace.
void Type(HWND edit, const std::wstring& keys) {
  // Equal start and end select nothing and put the caret there, so the keys are added to the text
  // and replace none of it.
  int end = GetWindowTextLengthW(edit);
  SendMessageW(edit, EM_SETSEL, end, end);
  for (wchar_t key : keys) SendMessageW(edit, WM_CHAR, key, 1);
}

// Selects the whole text and deletes it with one Backspace, so the edit is emptied by a keystroke
// as a user would do it.
void Empty(HWND edit) {
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_CHAR, L'\b', 1);
}

// Each keystroke in the installation folder moves the output folder with
// it; where the text names the settings file, the output folder is the
// file's folder.
TEST_F(ControlStates, TheOutputFolderFollowsTheInstallationFolderKeyByKey) {
  Click(IDC_FCDWords);
  // The second byte of 表 in Shift-JIS is 0x5C, the code of the backslash, so a search for the last
  // separator byte by byte would cut this folder's name apart.
  const std::wstring settingsFile = L"C:\\Program Files\\CD-Words\\表\\CDWords.ini";
  std::wstring typed;
  // `typed` mirrors what the edit should hold. Up to "CDWords.in" the output folder equals the
  // whole text; the final "i" completes the file's name and the folder drops back to the one
  // ending in 表; the first Backspace makes it the whole text again.
  for (wchar_t key : settingsFile + L"\b\b") {
    typed = key == L'\b' ? typed.substr(0, typed.size() - 1) : typed + key;
    Type(Control(IDC_PathCDWords), std::wstring(1, key));
    ASSERT_EQ(Text(IDC_PathCDWords), typed);
    EXPECT_EQ(Text(IDC_PathCDWordsData), typed == settingsFile ? L"C:\\Program Files\\CD-Words\\表" : typed);
  }
}

// A folder of the user's own stays: typed, emptied and then following again.
TEST_F(ControlStates, AnEditOfTheOutputFolderStopsTheFollowing) {
  Click(IDC_FCDWords);
  Type(Control(IDC_PathCDWords), L"C:\\CDW");
  // The output folder already holds the proposed "C:\CDW", so these keys extend it to
  // "C:\CDW\Lyrics".
  Type(Control(IDC_PathCDWordsData), L"\\Lyrics");
  Type(Control(IDC_PathCDWords), L"\\CDWords.ini");
  EXPECT_EQ(Text(IDC_PathCDWordsData), L"C:\\CDW\\Lyrics");
  // Emptying does not bring the proposal back at once; the next keystroke in the installation
  // folder does. That Backspace leaves "CDWords.in", which no longer names the settings file, so
  // the whole text is proposed.
  Empty(Control(IDC_PathCDWordsData));
  EXPECT_EQ(Text(IDC_PathCDWordsData), L"");
  Type(Control(IDC_PathCDWords), L"\b");
  EXPECT_EQ(Text(IDC_PathCDWordsData), L"C:\\CDW\\CDWords.in");
}

// The stored output folder is the user's own, even where it is what was
// proposed; an empty one follows.
TEST_F(ControlStates, AStoredOutputFolderNoLongerFollows) {
  // The settings must be stored for the second start to find them.
  Click(IDC_FUseRegistry);
  Click(IDC_FCDWords);
  Type(Control(IDC_PathCDWords), L"C:\\CDW");
  CloseAndStartAgain();
  EXPECT_EQ(Text(IDC_PathCDWordsData), L"C:\\CDW");
  // The stored folder equals the installation folder at this point, so only a further keystroke
  // can show that it no longer follows.
  Type(Control(IDC_PathCDWords), L"\\x");
  EXPECT_EQ(Text(IDC_PathCDWordsData), L"C:\\CDW");

  Empty(Control(IDC_PathCDWordsData));
  CloseAndStartAgain();
  EXPECT_EQ(Text(IDC_PathCDWords), L"C:\\CDW\\x");
  EXPECT_EQ(Text(IDC_PathCDWordsData), L"");
  Type(Control(IDC_PathCDWords), L"y");
  EXPECT_EQ(Text(IDC_PathCDWordsData), L"C:\\CDW\\xy");
}

TEST_F(ControlStates, AnOutputFolderThatHoldsTextIsNeverReplaced) {
  Click(IDC_FCDWords);
  // A single blank counts as text too: only an edit that is really empty is filled.
  for (const wchar_t* given : {L"D:\\lyrics", L" "}) {
    SetText(IDC_PathCDWordsData, given);
    SetText(IDC_PathCDWords, L"C:\\Program Files\\CD-Words");
    Type(Control(IDC_PathCDWords), L"x");
    EXPECT_EQ(Text(IDC_PathCDWordsData), given);
  }
}

}  // namespace
}  // namespace rbtk::test
