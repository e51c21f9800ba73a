#include "caption_fit.h"

#include <string>

#include "window_text.h"

namespace rbtk::test {
namespace {

// The room a control's caption has: check boxes and radio buttons lose their
// box; push buttons and group boxes a little for their frame.
RECT CaptionRoom(HWND control) {
  RECT room;
  GetClientRect(control, &room);
  wchar_t kind[16] = {};
  GetClassNameW(control, kind, 16);
  if (lstrcmpiW(kind, L"Button") != 0) return room;
  switch (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
    case BS_CHECKBOX:
    case BS_AUTORADIOBUTTON:
    case BS_RADIOBUTTON:
      room.right -= GetSystemMetrics(SM_CXMENUCHECK) + 4;
      break;
    case BS_GROUPBOX:
      room.right -= 16;
      room.bottom = room.top + 1000;  // the caption stands on the frame
      break;
    default:
      InflateRect(&room, -4, -3);
  }
  return room;
}

struct Search {
  const std::function<HFONT(HWND)>& fontOf;
  std::vector<Misfit> misfits;
};

// A named callback: 32-bit Windows wants __stdcall, which a lambda is not.
BOOL CALLBACK CheckControl(HWND control, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  wchar_t kind[16] = {};
  GetClassNameW(control, kind, 16);
  bool captioned = lstrcmpiW(kind, L"Static") == 0 || lstrcmpiW(kind, L"Button") == 0;
  std::wstring caption = GetWideText(control);
  bool icon = (GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
  if (!captioned || caption.empty() || icon) return TRUE;
  std::wstring shown;
  for (wchar_t c : caption) {
    if (c != L'&') shown += c;
  }
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, search->fontOf(control));
  SIZE text{};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &text);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  RECT room = CaptionRoom(control);
  if (text.cx > room.right - room.left || text.cy > room.bottom - room.top) {
    search->misfits.push_back({GetDlgCtrlID(control), text, room});
  }
  return TRUE;
}

}  // namespace

std::vector<Misfit> Misfits(HWND window, const std::function<HFONT(HWND control)>& fontOf) {
  Search search{fontOf, {}};
  EnumChildWindows(window, CheckControl, reinterpret_cast<LPARAM>(&search));
  return search.misfits;
}

}  // namespace rbtk::test
