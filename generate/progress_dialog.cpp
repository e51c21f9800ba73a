#include "progress_dialog.h"

#include <stdexcept>

#include "progress_dialog_ids.h"

namespace rbtk {

TAbortBox::TAbortBox(HINSTANCE instance, HWND form1) {
  dialog_ = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_AbortBox), form1, Proc, 0);
  if (!dialog_) throw std::runtime_error("AbortBox: the progress dialog cannot be created");
  Initialise();
}

TAbortBox::~TAbortBox() {
  if (IsWindow(dialog_)) DestroyWindow(dialog_);
}

// The song label has a face of its own. The bar takes the top and the height
// of the "処理状況" label, so that it stands exactly in that label's row.
void TAbortBox::Initialise() {
  songLabelFont_.Apply(dialog_, GetDlgItem(dialog_, IDC_AbortBox_Label3), L"MS UI Gothic", 12, false);
  RECT label, bar;
  GetWindowRect(GetDlgItem(dialog_, IDC_AbortBox_Label1), &label);
  HWND progress = GetDlgItem(dialog_, IDC_AbortBox_ProgressBar1);
  GetWindowRect(progress, &bar);
  MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&label), 2);
  MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&bar), 2);
  SetWindowPos(progress, nullptr, bar.left, label.top, bar.right - bar.left, label.bottom - label.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog has no messages of its own to handle yet: the dialog manager's
// defaults serve.
INT_PTR CALLBACK TAbortBox::Proc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace rbtk
