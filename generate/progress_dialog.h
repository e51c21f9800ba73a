// The progress dialog AbortBox of a generation run: the data file, disc and
// song being worked on, how far the file has got, and the abort button.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <string>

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

  // Shows the dialog, not modal, and disables the main window. The abort
  // button sets `abortRequested` until the next Show.
  void Show(bool& abortRequested);
  // Hides the dialog and enables the main window, also when it is hidden
  // already.
  void Close();

  // Status0 to Status3: the data file's name, the disc title, the song title
  // and the percentage; the bar's range and position. They take effect on
  // screen at the next Refresh, so that a run may report every line at the
  // cost of a variable.
  void SetStatus(int k, const std::string& text);
  void SetProgressMaximum(std::size_t maximum);
  void SetProgressPosition(std::size_t position);
  // Shows what was set since the last Refresh: a label is written only when
  // its text changed, the bar only when its filled part moves by a pixel or
  // more. Show and Close refresh too.
  void Refresh();

 private:
  static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void Initialise();
  void AbortButtonClick();

  HWND dialog_ = nullptr;
  HWND form1_ = nullptr;
  HWND bar_ = nullptr;
  DialogFont songLabelFont_;
  bool* abortRequested_ = nullptr;
  std::array<std::string, 4> status_;
  std::array<std::string, 4> shownStatus_;
  std::size_t maximum_ = 100;
  std::size_t position_ = 0;
  std::size_t shownMaximum_ = 100;
  long barWidth_ = 0;    // of the bar's client area, in pixels
  long shownFill_ = 0;   // the filled pixels the bar shows
};

}  // namespace rbtk
