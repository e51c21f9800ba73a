/*
 * Paints an owner-drawn push button from its draw item: frame first, then the caption over it,
 * then the focus rectangle. Disabled wins over pressed when the themed frame is chosen.
 */
#include "button_drawing.h"

#include <uxtheme.h>
#include <vsstyle.h>

#include <string>

#include "window_text.h"

namespace rbtk {

void DrawPushButton(const DRAWITEMSTRUCT& item, COLORREF textColour) {
  HWND button = item.hwndItem;
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  bool disabled = item.itemState & ODS_DISABLED;
  bool pressed = item.itemState & ODS_SELECTED;

  // No theme handle comes back when visual styles are off, and the classic frame is drawn instead.
  if (HTHEME theme = OpenThemeData(button, L"BUTTON")) {
    int state = disabled ? PBS_DISABLED : pressed ? PBS_PRESSED : PBS_NORMAL;
    // Themed frames can be partly transparent at the corners, where the parent has to show
    // through.
    DrawThemeParentBackground(button, dc, &rect);
    DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &rect, nullptr);
    CloseThemeData(theme);
  } else {
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  }

  std::wstring caption = GetWideText(button);
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : textColour);
  RECT textRect = rect;
  // Moves only the caption, by one pixel, so the focus rectangle stays put.
  if (pressed) OffsetRect(&textRect, 1, 1);
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The font belongs to the button, so it must not stay selected in the caller's device context.
  SelectObject(dc, oldFont);

  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
    InflateRect(&rect, -3, -3);
    DrawFocusRect(dc, &rect);
  }
}

}  // namespace rbtk
