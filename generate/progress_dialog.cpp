/*
 * Keeps what a run reports apart from what the screen shows: the setters only store values, and
 * Refresh compares them with the shown copies and sends the controls the differences. Show and
 * Close belong together around a run, since the first disables the main window and the second
 * enables it again. The abort button raises the flag handed to Show and closes the dialog without
 * waiting for the run.
 */
#include "progress_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "error_display.h"
#include "message_catalog.h"
#include "progress_dialog_ids.h"
#include "window_text.h"

namespace rbtk {
namespace {

constexpr int kStatusLabels[] = {IDC_AbortBox_Status0, IDC_AbortBox_Status1, IDC_AbortBox_Status2,
                                 IDC_AbortBox_Status3};

// The bar takes positions as int; a larger count is scaled down to fit.
constexpr std::size_t kBarLimit = INT_MAX;

// The range and the position must be scaled by the same maximum to keep their proportion:
// 3,000,000,000 of 6,000,000,000 becomes 1,073,741,823, half of the limit.
int BarUnits(std::size_t value, std::size_t maximum) {
  if (maximum <= kBarLimit) return static_cast<int>(value);
  return static_cast<int>(static_cast<double>(value) / static_cast<double>(maximum) * kBarLimit);
}

}  // namespace

TAbortBox::TAbortBox(HINSTANCE instance, HWND form1) : form1_(form1) {
  dialog_ = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_AbortBox), form1, Proc,
                               reinterpret_cast<LPARAM>(this));
  if (!dialog_) throw std::runtime_error(MessageText<MessageId::ProgressDialogNotCreated>());
  Initialise();
}

TAbortBox::~TAbortBox() {
  // Windows destroys an owned window together with its owner, so the dialog may be gone before
  // this object is.
  if (IsWindow(dialog_)) DestroyWindow(dialog_);
}

// The song label has a face of its own. The bar takes the top and the height
// of the "処理状況" label, so that it stands exactly in that label's row.
void TAbortBox::Initialise() {
  songLabelFont_.Apply(dialog_, GetDlgItem(dialog_, IDC_AbortBox_Label3), L"MS UI Gothic", 12, false);
  RECT label, bar;
  GetWindowRect(GetDlgItem(dialog_, IDC_AbortBox_Label1), &label);
  bar_ = GetDlgItem(dialog_, IDC_AbortBox_ProgressBar1);
  GetWindowRect(bar_, &bar);
  // GetWindowRect answers in screen coordinates, while SetWindowPos places a child within its
  // parent's client area.
  MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&label), 2);
  MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&bar), 2);
  SetWindowPos(bar_, nullptr, bar.left, label.top, bar.right - bar.left, label.bottom - label.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(bar_, &client);
  // At least 1, because with a width of 0 the fill in Refresh would stay 0 and hold positions
  // back.
  barWidth_ = client.right > 0 ? client.right : 1;
}

void TAbortBox::Show(bool& abortRequested) {
  abortRequested_ = &abortRequested;
  Refresh();
  ShowWindow(dialog_, SW_SHOW);
  EnableWindow(form1_, FALSE);
  SetFocus(GetDlgItem(dialog_, IDC_AbortBox_AbortButton));
}

void TAbortBox::Close() {
  Refresh();
  // Enabled first, so that Windows hands the activation back to the main
  // window when the dialog disappears.
  EnableWindow(form1_, TRUE);
  ShowWindow(dialog_, SW_HIDE);
}

void TAbortBox::AbortButtonClick() {
  // The run goes on until it next reads the flag, with the main window already enabled; RunScope
  // calls Close a second time when the command ends.
  if (abortRequested_) *abortRequested_ = true;
  Close();
}

void TAbortBox::SetStatus(int k, const std::string& text) {
  // An index outside 0 to 3 is ignored.
  if (k >= 0 && k < static_cast<int>(status_.size())) status_[k] = text;
}

void TAbortBox::SetProgressMaximum(std::size_t maximum) { maximum_ = maximum; }

void TAbortBox::SetProgressPosition(std::size_t position) { position_ = position; }

void TAbortBox::Refresh() {
  for (std::size_t k = 0; k < status_.size(); ++k) {
    if (status_[k] == shownStatus_[k]) continue;
    shownStatus_[k] = status_[k];
    SetText(GetDlgItem(dialog_, kStatusLabels[k]), status_[k]);
  }
  bool newRange = maximum_ != shownMaximum_;
  if (newRange) {
    shownMaximum_ = maximum_;
    SendMessageW(bar_, PBM_SETRANGE32, 0, BarUnits(maximum_, maximum_));
  }
  // A maximum of 0 counts as nothing done, and a position beyond the maximum as full. In a bar 200
  // pixels wide with a maximum of 1000, position 4 still fills 0 pixels and is not sent, while
  // position 6 fills 1 and is.
  double done = maximum_ == 0 ? 0.0 : static_cast<double>(std::min(position_, maximum_)) / maximum_;
  long fill = static_cast<long>(done * barWidth_);
  if (fill == shownFill_ && !newRange) return;
  shownFill_ = fill;
  SendMessageW(bar_, PBM_SETPOS, BarUnits(position_, maximum_), 0);
}

INT_PTR CALLBACK TAbortBox::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded([&]() -> INT_PTR {
    auto* box = reinterpret_cast<TAbortBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
      case WM_INITDIALOG:
        // This arrives while CreateDialogParamW is still running, before dialog_ is assigned, so
        // the constructor calls Initialise afterwards. Earlier messages find a null box.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return TRUE;
      case WM_COMMAND:  // the abort button, and Esc as the dialog's cancel button
        if (box && LOWORD(wParam) == IDC_AbortBox_AbortButton && HIWORD(wParam) == BN_CLICKED) {
          box->AbortButtonClick();
          return TRUE;
        }
        return FALSE;
    }
    return FALSE;
  });
}

}  // namespace rbtk
