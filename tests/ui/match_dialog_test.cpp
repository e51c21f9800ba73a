// The match dialog as the user meets it: its list read back through the
// list view's own messages, its ticks changed with real key presses and
// mouse clicks through the dialog's message loop.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "caption_fit.h"
#include "help_contexts.h"
#include "match_dialog.h"
#include "match_dialog_ids.h"
#include "match_example.h"
#include "platform/windows_text.h"
#include "ui_harness.h"

namespace rbtk::test {
namespace {

std::wstring CellText(HWND list, int row, int column) {
  wchar_t text[512] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 512;
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return text;
}

std::vector<std::vector<std::wstring>> ListRows(HWND list) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  std::vector<std::vector<std::wstring>> shown(rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) shown[row].push_back(CellText(list, row, column));
  }
  return shown;
}

std::vector<std::wstring> ColumnCaptions(HWND list) {
  std::vector<std::wstring> captions;
  for (int column = 0;; ++column) {
    wchar_t text[64] = {};
    LVCOLUMNW item{};
    item.mask = LVCF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    if (!SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&item))) return captions;
    captions.push_back(text);
  }
}

// The texts of the list's rows and captions that are wider than their
// column: those that the user sees cut short.
std::vector<std::wstring> CutTexts(HWND list) {
  std::vector<std::wstring> cut;
  const std::vector<std::wstring> captions = ColumnCaptions(list);
  std::vector<std::vector<std::wstring>> rows = ListRows(list);
  rows.push_back(captions);
  for (const std::vector<std::wstring>& row : rows) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      const LRESULT text = SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(row[column].c_str()));
      if (text > SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0)) cut.push_back(row[column]);
    }
  }
  return cut;
}

bool Ticked(HWND list, int row) {
  return (SendMessageW(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) >> 12) == 2;
}

std::vector<bool> Ticks(HWND list) {
  std::vector<bool> ticks;
  int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) ticks.push_back(Ticked(list, row));
  return ticks;
}

void Select(HWND list, int row) {
  LVITEMW item{};
  item.stateMask = item.state = LVIS_FOCUSED | LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

void PressKey(WORD key) {
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = key;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

// A left click on the check box of `row`, in the middle of the points of
// the row that the list itself says are its state icon.
bool ClickCheckBox(HWND list, int row) {
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
  LVHITTESTINFO hit{};
  hit.pt.y = (bounds.top + bounds.bottom) / 2;
  long first = -1, last = -1;
  for (long x = bounds.left; x < bounds.left + 40; ++x) {
    hit.pt.x = x;
    hit.flags = 0;
    if (SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) != row ||
        !(hit.flags & LVHT_ONITEMSTATEICON)) {
      continue;
    }
    if (first < 0) first = x;
    last = x;
  }
  if (first < 0) return false;
  POINT screen{(first + last) / 2, hit.pt.y};
  ClientToScreen(list, &screen);
  // The place travels with the click, so that clicks sent one after the
  // other each land where they were aimed.
  INPUT click[3] = {};
  for (INPUT& input : click) {
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x, 65536, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = MulDiv(screen.y, 65536, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE;
  }
  click[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
  click[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  click[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  return SendInput(3, click, sizeof(INPUT)) == 3;
}

class MatchDialogTest : public ProgramTest {
 protected:
  // Shows the example's match, and when it is up, runs `act` on it.
  bool Show(std::function<void(HWND dialog, HWND tracks)> act) {
    WhenShown([] { return ShownWindowWithControl(IDC_MatchDialog_Tracks); },
              [act](HWND dialog) {
                SetForegroundWindow(dialog);
                act(dialog, GetDlgItem(dialog, IDC_MatchDialog_Tracks));
              });
    return ShowMatchDialog(Form().Handle(), example_.table, example_.albums, example_.match);
  }

  // Runs `then` inside the dialog's loop once `done` holds, or after three
  // seconds: real input reaches the list only through that loop.
  static void Afterwards(HWND dialog, std::function<bool()> done, std::function<void(HWND)> then) {
    DWORD until = GetTickCount() + 3000;
    WhenShown([dialog, done, until] { return done() || GetTickCount() >= until ? dialog : nullptr; }, then);
  }

  static void Press(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

  bool Confirmed(std::size_t row) {
    const MatchTableRow& shown = example_.table[row];
    return example_.match.rows[shown.row].files[shown.match].confirmed;
  }

  MatchExample example_ = MakeMatchExample();
};

// Every row of the table, in its order and its words; every file's name
// exactly, also where Shift-JIS has no character for it; and the albums
// that serve no disc below. No caption is cut off.
TEST_F(MatchDialogTest, ShowsEveryRowOfTheTableAndTheAlbumsThatServeNoDisc) {
  std::size_t misfits = 0;
  std::wstring caption, summary;
  std::vector<std::wstring> trackColumns, albumColumns;
  std::vector<std::vector<std::wstring>> tracks, albums;
  std::vector<bool> ticks;
  std::vector<std::wstring> cut;
  bool answer = Show([&](HWND dialog, HWND list) {
    caption = WideText(dialog);
    cut = CutTexts(list);
    summary = WideText(GetDlgItem(dialog, IDC_MatchDialog_Summary));
    misfits = Misfits(dialog, [](HWND control) {
                return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
              }).size();
    trackColumns = ColumnCaptions(list);
    tracks = ListRows(list);
    ticks = Ticks(list);
    HWND albumList = GetDlgItem(dialog, IDC_MatchDialog_Albums);
    albumColumns = ColumnCaptions(albumList);
    albums = ListRows(albumList);
    const std::vector<std::wstring> albumsCut = CutTexts(albumList);
    cut.insert(cut.end(), albumsCut.begin(), albumsCut.end());
    Press(dialog, IDC_MatchDialog_Cancel);
  });
  EXPECT_FALSE(answer);
  EXPECT_EQ(misfits, 0u);
  EXPECT_EQ(cut, std::vector<std::wstring>{}) << "texts cut short by their columns";
  EXPECT_EQ(caption, L"るびてか：音楽ファイルとの対応");
  EXPECT_EQ(summary, L"見つかった曲：2 曲　要確認の曲：1 曲　見つからない曲：1 曲");
  EXPECT_EQ(trackColumns, (std::vector<std::wstring>{L"ＣＤ", L"曲番号", L"曲名", L"音楽ファイル", L"理由"}));
  std::vector<std::vector<std::wstring>> expected;
  for (const MatchTableRow& row : example_.table) {
    expected.push_back({ToWide(row.disc), ToWide(row.track), ToWide(row.title), row.file.wstring(), ToWide(row.reason)});
  }
  EXPECT_EQ(tracks, expected);
  ASSERT_EQ(tracks.size(), 4u);
  const std::wstring outsideShiftJis = L"ぺのらと Café\\Disc 1\\02 - カフェの午後♡.flac";
  EXPECT_EQ(tracks[1][3], outsideShiftJis);
  EXPECT_EQ(ticks, (std::vector<bool>{true, true, false, false})) << "found rows ticked, doubtful and missing not";
  EXPECT_EQ(albumColumns, (std::vector<std::wstring>{L"フォルダ／ファイル", L"理由"}));
  EXPECT_EQ(albums, (std::vector<std::vector<std::wstring>>{{L"Other Album", L"どのＣＤとも一致しません"}}));
}

// The user's own clicks and keys: the clicks on a missing row's and a found
// row's check boxes change nothing, the one on the doubtful row's ticks it;
// the space key on a found row changes nothing, on the doubtful row it
// unticks and ticks again. Input is taken in order, so each step waits only
// for the doubtful row's change. Start confirms the doubtful match.
TEST_F(MatchDialogTest, TheUserTicksTheDoubtfulRowAndNoOtherAndStarts) {
  std::vector<bool> afterClicks, afterKeys;
  bool clicked = false;
  bool answer = Show([&](HWND dialog, HWND list) {
    clicked = ClickCheckBox(list, kNotFoundRow) && ClickCheckBox(list, 0) && ClickCheckBox(list, kDoubtfulRow);
    Afterwards(dialog, [list] { return Ticked(list, kDoubtfulRow); }, [&, list](HWND shown) {
      afterClicks = Ticks(list);
      SetFocus(list);
      Select(list, 0);
      for (WORD key : {VK_SPACE, VK_DOWN, VK_DOWN, VK_SPACE}) PressKey(key);
      Afterwards(shown, [list] { return !Ticked(list, kDoubtfulRow); }, [&, list](HWND shown) {
        afterKeys = Ticks(list);
        PressKey(VK_SPACE);
        Afterwards(shown, [list] { return Ticked(list, kDoubtfulRow); },
                   [](HWND shown) { Press(shown, IDC_MatchDialog_Start); });
      });
    });
  });
  EXPECT_TRUE(answer);
  EXPECT_TRUE(clicked) << "the check boxes were found on screen";
  EXPECT_EQ(afterClicks, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(afterKeys, (std::vector<bool>{true, true, false, false}));
  EXPECT_TRUE(Confirmed(kDoubtfulRow));
  EXPECT_TRUE(Confirmed(0)) << "a found row stays confirmed";
}

// Cancel, Esc and the close box each answer false and leave the match as it
// was, a tick given or not.
TEST_F(MatchDialogTest, CancelEscAndTheCloseBoxStartNothing) {
  const std::pair<const char*, std::function<void(HWND)>> ways[] = {
      {"cancel", [](HWND dialog) { Press(dialog, IDC_MatchDialog_Cancel); }},
      {"Esc", [](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }},
      {"close box", [](HWND dialog) { SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const auto& [name, close] : ways) {
    SCOPED_TRACE(name);
    bool ticked = false;
    bool answer = Show([&, close = close](HWND dialog, HWND list) {
      SetFocus(list);
      Select(list, kDoubtfulRow);
      PressKey(VK_SPACE);
      Afterwards(dialog, [list] { return Ticked(list, kDoubtfulRow); }, [&, list, close](HWND shown) {
        ticked = Ticked(list, kDoubtfulRow);
        close(shown);
      });
    });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(Confirmed(kDoubtfulRow));
  }
}

// A doubtful row confirmed before shows ticked, and unticking it takes the
// confirmation back.
TEST_F(MatchDialogTest, ADoubtfulRowShowsItsConfirmationAndCanBeUnticked) {
  example_.match.rows[example_.table[kDoubtfulRow].row].files[0].confirmed = true;
  bool shownTicked = false;
  bool answer = Show([&](HWND dialog, HWND list) {
    shownTicked = Ticked(list, kDoubtfulRow);
    SetFocus(list);
    Select(list, kDoubtfulRow);
    PressKey(VK_SPACE);
    Afterwards(dialog, [list] { return !Ticked(list, kDoubtfulRow); },
               [](HWND shown) { Press(shown, IDC_MatchDialog_Start); });
  });
  EXPECT_TRUE(answer);
  EXPECT_TRUE(shownTicked);
  EXPECT_FALSE(Confirmed(kDoubtfulRow));
}

// F1 asks for the manual's page on LRC files beside the audio files; the
// dialog owns the main window meanwhile, and grows with its frame.
TEST_F(MatchDialogTest, F1GivesItsTopicAndTheListsGrowWithTheDialog) {
  HWND form = Form().Handle();
  ShowWindow(form, SW_SHOWNORMAL);
  bool formEnabled = true;
  long listGrowth = 0, buttonMove = 0;
  bool answer = Show([&](HWND dialog, HWND list) {
    formEnabled = IsWindowEnabled(form);
    SetFocus(list);
    PressKey(VK_F1);
    Afterwards(dialog, [] { return !Recorded().help.empty(); }, [&, list](HWND shown) {
      RECT before, after, buttonBefore, buttonAfter, frame;
      GetWindowRect(list, &before);
      GetWindowRect(GetDlgItem(shown, IDC_MatchDialog_Start), &buttonBefore);
      GetWindowRect(shown, &frame);
      SetWindowPos(shown, nullptr, 0, 0, frame.right - frame.left + 100, frame.bottom - frame.top + 60,
                   SWP_NOMOVE | SWP_NOZORDER);
      GetWindowRect(list, &after);
      GetWindowRect(GetDlgItem(shown, IDC_MatchDialog_Start), &buttonAfter);
      listGrowth = (after.right - after.left) - (before.right - before.left) +
                   (after.bottom - after.top) - (before.bottom - before.top);
      buttonMove = (buttonAfter.left - buttonBefore.left) + (buttonAfter.top - buttonBefore.top);
      Press(shown, IDC_MatchDialog_Cancel);
    });
  });
  EXPECT_FALSE(answer);
  EXPECT_FALSE(formEnabled);
  EXPECT_TRUE(IsWindowEnabled(form));
  ASSERT_EQ(Recorded().help.size(), 1u);
  EXPECT_EQ(Recorded().help[0].command, static_cast<unsigned>(HELP_CONTEXT));
  EXPECT_EQ(Recorded().help[0].datum, static_cast<unsigned long>(kHelpLRCBeside));
  EXPECT_EQ(listGrowth, 160);
  EXPECT_EQ(buttonMove, 160);
}

}  // namespace
}  // namespace rbtk::test
