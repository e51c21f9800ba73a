// The About box, opened from the help menu as a modal window.
#include <windows.h>

#include "about_box_ids.h"
#include "main_window_ids.h"
#include "platform/windows_text.h"
#include "product_info.h"
#include "ui_harness.h"

namespace rbtk::test {
namespace {

using AboutBox = ProgramTest;

// GetDlgItem searches the box's direct children, so an id used here must belong to a control
// placed straight on the box.
HWND Item(HWND box, int id) { return GetDlgItem(box, id); }

// Sends the box the notification that a clicked label would send it. The label itself is bypassed,
// so its style plays no part here.
void ClickLabel(HWND box, int id) {
  SendMessageW(box, WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), reinterpret_cast<LPARAM>(Item(box, id)));
}

TEST_F(AboutBox, ShowsTheExecutablesVersionAndThePlaceholderTexts) {
  HWND box = windows_.AboutBox->Handle();
  EXPECT_FALSE(IsWindowVisible(box));
  EXPECT_EQ(WideText(box), L"るびてかについて");
  EXPECT_EQ(WideText(Item(box, IDC_AboutBox_Version)), L"Version : 1.0.6.73");
  EXPECT_EQ(WideText(Item(box, IDC_AboutBox_Label2)), L"るびてか");
  EXPECT_EQ(WideText(Item(box, IDC_AboutBox_Label1)), ToWide(kSingerName) + L"の歌詞を");
  EXPECT_EQ(WideText(Item(box, IDC_AboutBox_Label7)), L"表示させよう計画");
  EXPECT_EQ(WideText(Item(box, IDC_AboutBox_URL)), ToWide(kMakerWebAddress));
  EXPECT_EQ(WideText(Item(box, IDC_AboutBox_mailto)), ToWide(kMakerMailAddress));
  EXPECT_EQ(WideText(Item(box, IDC_AboutBox_Label6)), L" ");
  // These two check the form of the constants themselves: the mail address starts with "mailto:",
  // and the web address lies under example.com.
  EXPECT_EQ(ToWide(kMakerMailAddress).rfind(L"mailto:", 0), 0u);
  EXPECT_NE(ToWide(kMakerWebAddress).find(L".example.com/"), std::wstring::npos);
}

// Opened from the menu it takes all input until closed, by OK, by Esc or by
// its close box; then it is hidden again and the main window takes input.
TEST_F(AboutBox, IsModalUntilClosedByOkEscOrTheCloseBox) {
  struct Case {
    const char* name;
    void (*close)(HWND box);
  };
  const Case cases[] = {
      {"OK", [](HWND box) { SendMessageW(Item(box, IDOK), BM_CLICK, 0, 0); }},
      {"Esc", [](HWND box) { SendMessageW(box, WM_COMMAND, IDCANCEL, 0); }},
      {"close box", [](HWND box) { SendMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  HWND form = Form().Handle();
  ShowWindow(form, SW_SHOWNORMAL);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as true so that the check below fails if the box is not shown and the callback does
    // not run.
    bool mainWindowEnabled = true;
    // Arranged before the menu command is sent, because the box is modal and that SendMessageW
    // does not return until it has been closed.
    WhenShown([this] { return windows_.AboutBox->Handle(); },
              [&](HWND box) {
                // Read before closing, since closing the box enables the main window again.
                mainWindowEnabled = IsWindowEnabled(form);
                c.close(box);
              });
    SendMessageW(form, WM_COMMAND, IDM_About1, 0);
    EXPECT_FALSE(mainWindowEnabled);
    EXPECT_FALSE(IsWindowVisible(windows_.AboutBox->Handle()));
    EXPECT_TRUE(IsWindowEnabled(form));
  }
}

TEST_F(AboutBox, LinksOpenTheirOwnCaptionsAndTheDonationTextItsHelpTopic) {
  HWND box = windows_.AboutBox->Handle();
  ClickLabel(box, IDC_AboutBox_URL);
  ClickLabel(box, IDC_AboutBox_mailto);
  ClickLabel(box, IDC_AboutBox_Label8);
  // Asserted, not just expected, because the next lines index into the recorded calls.
  ASSERT_EQ(Recorded().openedAddresses.size(), 2u);
  EXPECT_EQ(Recorded().openedAddresses[0], kMakerWebAddress);
  EXPECT_EQ(Recorded().openedAddresses[1], kMakerMailAddress);
  ASSERT_EQ(Recorded().help.size(), 1u);
  EXPECT_EQ(Recorded().help[0].command, static_cast<unsigned>(HELP_KEY));
  EXPECT_EQ(Recorded().help[0].keyword, "カンパのお願い");
  for (int clickable : {IDC_AboutBox_URL, IDC_AboutBox_mailto, IDC_AboutBox_Label8}) {
    // A static control reports clicks to its parent only with SS_NOTIFY. ClickLabel would work
    // without it, so the style is checked separately.
    EXPECT_TRUE(GetWindowLongPtrW(Item(box, clickable), GWL_STYLE) & SS_NOTIFY) << clickable;
  }
}

}  // namespace
}  // namespace rbtk::test
