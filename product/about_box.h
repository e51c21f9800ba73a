// The About box AboutBox: which program this is, which version runs, the
// maker's links and the way to the donation topic of the help file.
#pragma once

#include <windows.h>

#include "dialog_font.h"

namespace rbtk {

class TAboutBox {
 public:
  // Creates the dialog hidden, owned by `owner`, and reads the version of the
  // running executable into it once.
  TAboutBox(HINSTANCE instance, HWND owner);
  ~TAboutBox();
  TAboutBox(const TAboutBox&) = delete;
  TAboutBox& operator=(const TAboutBox&) = delete;

  HWND Handle() const { return dialog_; }

  // Shows the dialog and returns when it is closed (OK, Esc or the close
  // box); its owner takes no input meanwhile. Hidden again afterwards.
  void ShowModal();

 private:
  static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void Initialise();
  bool OnCommand(int id, int code);
  bool IsLink(HWND control) const;

  HWND owner_;
  HWND dialog_ = nullptr;
  bool closed_ = false;
  DialogFont titleFont_;
  DialogFont linkFont_;
  DialogFont mailFont_;
};

}  // namespace rbtk
