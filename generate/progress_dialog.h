// The progress dialog AbortBox of a generation run: the data file, disc and
// song being worked on, how far the file has got, and the abort button.
#pragma once

#include <windows.h>

#include "dialog_font.h"

namespace rbtk {

class TAbortBox {
 public:
  // Creates the dialog hidden, owned by the main window `form1`. It stays on
  // top of other windows and has no system menu, so its frame cannot close it.
  TAbortBox(HINSTANCE instance, HWND form1);
  ~TAbortBox();
  TAbortBox(const TAbortBox&) = delete;
  TAbortBox& operator=(const TAbortBox&) = delete;

  HWND Handle() const { return dialog_; }

 private:
  static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void Initialise();

  HWND dialog_ = nullptr;
  DialogFont songLabelFont_;
};

}  // namespace rbtk
