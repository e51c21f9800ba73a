#include "match_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>

#include "error_display.h"
#include "help_contexts.h"
#include "match_dialog_ids.h"
#include "platform/windows_text.h"
#include "shell_services.h"

namespace rbtk {
namespace {

// The track list's columns, in the order of MatchTableRow's texts.
constexpr const char* kAlbumColumns[] = {"フォルダ／ファイル", "理由"};

// How a control follows the dialog's edges when the user resizes it.
struct Anchor {
  int id;
  bool moveRight;   // keeps its distance from the right edge
  bool moveDown;    // keeps its distance from the bottom edge
  bool widen;       // keeps its right edge's distance from the right edge
  bool heighten;    // keeps its bottom edge's distance from the bottom edge
};

// The track list takes what the dialog gains in height; the album list
// keeps its height below it.
constexpr Anchor kAnchors[] = {
    {IDC_MatchDialog_TracksLabel, false, false, true, false},
    {IDC_MatchDialog_Summary, false, false, true, false},
    {IDC_MatchDialog_Tracks, false, false, true, true},
    {IDC_MatchDialog_AlbumsLabel, false, true, true, false},
    {IDC_MatchDialog_Albums, false, true, true, false},
    {IDC_MatchDialog_Start, true, true, false, false},
    {IDC_MatchDialog_Cancel, true, true, false, false},
};

class MatchDialog {
 public:
  MatchDialog(const std::vector<MatchTableRow>& table, const std::vector<PathNote>& albums, LibraryMatch& match)
      : table_(table), albums_(albums), match_(match) {}

  static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Initialise(HWND dialog);
  void FillTracks();
  void FillAlbums();
  void Layout(int width, int height);
  // LVN_ITEMCHANGING of the track list: true to refuse a change of a row's
  // tick that is not the user's to make.
  bool RefusesChange(const NMLISTVIEW& change) const;
  void StartClick();
  TrackMatch& MatchOf(const MatchTableRow& row) const { return match_.rows[row.row].files[row.match]; }

  const std::vector<MatchTableRow>& table_;
  const std::vector<PathNote>& albums_;
  LibraryMatch& match_;
  HWND dialog_ = nullptr;
  HWND tracks_ = nullptr;
  bool filled_ = false;  // from then on, every change of a tick is the user's
  SIZE minimum_{};       // the frame's size at first, which is the smallest
  SIZE client_{};        // the client area's size at first
  std::array<RECT, std::size(kAnchors)> placed_{};  // each anchored control at first
};

template <std::size_t N>
void AddColumns(HWND list, const char* const (&captions)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    std::wstring caption = ToWide(captions[i]);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_SUBITEM;
    column.pszText = caption.data();
    column.iSubItem = static_cast<int>(i);
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

// Each column as wide as its widest text or its caption, whichever is wider,
// so that no file name is cut short; the last one also fills what is left.
// The caption is measured here: a list view's own fit to its header leaves
// too little room for it in some versions.
template <std::size_t N>
void FitColumns(HWND dialog, HWND list, const char* const (&captions)[N]) {
  RECT padding{0, 0, 12, 0};
  MapDialogRect(dialog, &padding);
  for (std::size_t i = 0; i < N; ++i) {
    int column = static_cast<int>(i);
    std::wstring caption = ToWide(captions[i]);
    LRESULT width =
        SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(caption.c_str())) + padding.right;
    SendMessageW(list, LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE);
    width = std::max(width, SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
    if (i + 1 == N) {
      SendMessageW(list, LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE_USEHEADER);
      width = std::max(width, SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
    }
    SendMessageW(list, LVM_SETCOLUMNWIDTH, column, width);
  }
}

// Appends a row of texts; `tag` comes back with the row's notifications.
int AddRow(HWND list, std::initializer_list<std::wstring> texts, LPARAM tag) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  item.lParam = tag;
  int index = -1;
  int subItem = 0;
  for (const std::wstring& text : texts) {
    std::wstring shown = text;
    item.pszText = shown.data();
    item.iSubItem = subItem++;
    if (item.iSubItem == 0) {
      index = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
      item.mask = LVIF_TEXT;
    } else {
      SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
    }
  }
  return index;
}

void SetTick(HWND list, int index, bool ticked) {
  LVITEMW item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(ticked ? 2 : 1);
  SendMessageW(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
}

bool Ticked(HWND list, int index) {
  auto state = static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, index, LVIS_STATEIMAGEMASK));
  return (state >> 12) == 2;
}

void MatchDialog::Initialise(HWND dialog) {
  dialog_ = dialog;
  tracks_ = GetDlgItem(dialog, IDC_MatchDialog_Tracks);
  RECT frame, client;
  GetWindowRect(dialog, &frame);
  GetClientRect(dialog, &client);
  minimum_ = {frame.right - frame.left, frame.bottom - frame.top};
  client_ = {client.right, client.bottom};
  for (std::size_t i = 0; i < std::size(kAnchors); ++i) {
    HWND control = GetDlgItem(dialog, kAnchors[i].id);
    GetWindowRect(control, &placed_[i]);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed_[i]), 2);
  }
  SetDlgItemTextW(dialog, IDC_MatchDialog_Summary, ToWide(MatchSummary(match_)).c_str());
  FillTracks();
  FillAlbums();
  filled_ = true;
  SetFocus(tracks_);
}

void MatchDialog::FillTracks() {
  SendMessageW(tracks_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  AddColumns(tracks_, kMatchTableColumns);
  for (std::size_t i = 0; i < table_.size(); ++i) {
    const MatchTableRow& row = table_[i];
    int index = AddRow(tracks_,
                       {ToWide(row.disc), ToWide(row.track), ToWide(row.title), row.file.wstring(), ToWide(row.reason)},
                       static_cast<LPARAM>(i));
    SetTick(tracks_, index, row.found && (!row.doubtful || MatchOf(row).confirmed));
  }
  FitColumns(dialog_, tracks_, kMatchTableColumns);
  if (!table_.empty()) {
    LVITEMW item{};
    item.stateMask = item.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageW(tracks_, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
  }
}

void MatchDialog::FillAlbums() {
  HWND list = GetDlgItem(dialog_, IDC_MatchDialog_Albums);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  AddColumns(list, kAlbumColumns);
  for (const PathNote& album : albums_) AddRow(list, {album.path.wstring(), ToWide(album.note)}, 0);
  FitColumns(dialog_, list, kAlbumColumns);
}

void MatchDialog::Layout(int width, int height) {
  const int dx = width - client_.cx;
  const int dy = height - client_.cy;
  for (std::size_t i = 0; i < std::size(kAnchors); ++i) {
    const Anchor& anchor = kAnchors[i];
    RECT r = placed_[i];
    if (anchor.moveRight) OffsetRect(&r, dx, 0);
    if (anchor.moveDown) OffsetRect(&r, 0, dy);
    if (anchor.widen) r.right += dx;
    if (anchor.heighten) r.bottom += dy;
    SetWindowPos(GetDlgItem(dialog_, anchor.id), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(dialog_, nullptr, TRUE);
}

// A row's tick says whether its file gets an LRC file: that is settled for
// a found row and for one without a file, and the user's choice for a
// doubtful one. Filling the list sets every tick.
bool MatchDialog::RefusesChange(const NMLISTVIEW& change) const {
  if (!filled_ || !(change.uChanged & LVIF_STATE)) return false;
  if (!((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK)) return false;
  return !table_[static_cast<std::size_t>(change.lParam)].doubtful;
}

void MatchDialog::StartClick() {
  int count = static_cast<int>(SendMessageW(tracks_, LVM_GETITEMCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    SendMessageW(tracks_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    const MatchTableRow& row = table_[static_cast<std::size_t>(item.lParam)];
    if (row.doubtful) MatchOf(row).confirmed = Ticked(tracks_, index);
  }
  EndDialog(dialog_, IDOK);
}

INT_PTR CALLBACK MatchDialog::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded([&]() -> INT_PTR {
    auto* shown = reinterpret_cast<MatchDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
      case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<MatchDialog*>(lParam)->Initialise(dialog);
        return FALSE;  // the focus is set
      case WM_COMMAND:
        if (!shown || HIWORD(wParam) != BN_CLICKED) return FALSE;
        if (LOWORD(wParam) == IDC_MatchDialog_Start) {
          shown->StartClick();
        } else if (LOWORD(wParam) == IDC_MatchDialog_Cancel) {  // also Esc and the close box
          EndDialog(dialog, IDCANCEL);
        }
        return TRUE;
      case WM_NOTIFY: {
        const NMHDR& notice = *reinterpret_cast<const NMHDR*>(lParam);
        if (!shown || notice.idFrom != IDC_MatchDialog_Tracks || notice.code != LVN_ITEMCHANGING) return FALSE;
        BOOL refused = shown->RefusesChange(*reinterpret_cast<const NMLISTVIEW*>(lParam));
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, refused);
        return TRUE;
      }
      case WM_SIZE:
        if (shown && wParam != SIZE_MINIMIZED) shown->Layout(LOWORD(lParam), HIWORD(lParam));
        return TRUE;
      case WM_GETMINMAXINFO:
        if (shown) reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {shown->minimum_.cx, shown->minimum_.cy};
        return TRUE;
      case WM_HELP:  // F1
        Shell().showHelp(dialog, {HELP_CONTEXT, static_cast<unsigned long>(kHelpLRCBeside), {}});
        return TRUE;
    }
    return FALSE;
  });
}

}  // namespace

bool ShowMatchDialog(HWND owner, const std::vector<MatchTableRow>& table, const std::vector<PathNote>& albums,
                     LibraryMatch& match) {
  MatchDialog shown(table, albums, match);
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MatchDialog), owner, MatchDialog::Proc,
                         reinterpret_cast<LPARAM>(&shown)) == IDOK;
}

}  // namespace rbtk
