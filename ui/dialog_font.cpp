/*
 * Derives a control's font from its dialog's by changing single fields of the description, and
 * owns the result until the next Apply or destruction.
 */
#include "dialog_font.h"

#include <cwchar>

namespace rbtk {

DialogFont::~DialogFont() {
  if (font_) DeleteObject(font_);
}

void DialogFont::Apply(HWND dialog, HWND control, const wchar_t* face, int pixelHeight,
                       bool underline) {
  LOGFONTW logFont{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof logFont,
             &logFont);
  if (face) wcsncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
  if (pixelHeight) {
    HDC screen = GetDC(nullptr);
    // A negative height means character height without internal leading. At 144 dpi, 20 pixels
    // become -30.
    logFont.lfHeight = -MulDiv(pixelHeight, GetDeviceCaps(screen, LOGPIXELSY), 96);
    ReleaseDC(nullptr, screen);
    // Width 0 lets Windows choose one to suit the new height.
    logFont.lfWidth = 0;
  }
  logFont.lfUnderline = underline;
  logFont.lfCharSet = SHIFTJIS_CHARSET;
  if (font_) DeleteObject(font_);
  font_ = CreateFontIndirectW(&logFont);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

}  // namespace rbtk
