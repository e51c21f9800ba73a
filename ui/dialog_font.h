// Fonts that a dialog template cannot give a single control: another face or
// size, or underlined letters. Sizes are pixels at 100 % display scaling and
// grow with the system's scaling like the template's own font.
#pragma once

#include <windows.h>

namespace rbtk {

class DialogFont {
 public:
  DialogFont() = default;
  ~DialogFont();
  DialogFont(const DialogFont&) = delete;
  DialogFont& operator=(const DialogFont&) = delete;

  // Makes the font from the dialog's own, with the given face (null: the
  // dialog's), character height in pixels (0: the dialog's) and underline, and
  // sets it on `control`. The font lives as long as this object.
  void Apply(HWND dialog, HWND control, const wchar_t* face, int pixelHeight, bool underline);

 private:
  HFONT font_ = nullptr;
};

}  // namespace rbtk
