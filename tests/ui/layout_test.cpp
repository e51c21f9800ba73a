// Every caption fits its control in the fonts that the virtual display has,
// so that no text is cut off: a one-line caption is as wide as its control
// allows and no taller than it.
#include <windows.h>

#include <string>
#include <vector>

#include "ui_harness.h"

namespace rbtk::test {
namespace {

using Layout = ProgramTest;

struct Misfit {
  int id;
  SIZE text;
  RECT room;
};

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

std::vector<Misfit> Misfits(HWND window) {
  std::vector<Misfit> misfits;
  EnumChildWindows(
      window,
      [](HWND control, LPARAM out) -> BOOL {
        wchar_t kind[16] = {};
        GetClassNameW(control, kind, 16);
        bool captioned = lstrcmpiW(kind, L"Static") == 0 || lstrcmpiW(kind, L"Button") == 0;
        std::wstring caption = WideText(control);
        bool icon = (GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        if (!captioned || caption.empty() || icon) return TRUE;
        std::wstring shown;
        for (wchar_t c : caption) {
          if (c != L'&') shown += c;
        }
        HDC dc = GetDC(control);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        SIZE text{};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &text);
        SelectObject(dc, old);
        ReleaseDC(control, dc);
        RECT room = CaptionRoom(control);
        if (text.cx > room.right - room.left || text.cy > room.bottom - room.top) {
          reinterpret_cast<std::vector<Misfit>*>(out)->push_back({GetDlgCtrlID(control), text, room});
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&misfits));
  return misfits;
}

void ExpectAllFit(HWND window) {
  for (const Misfit& misfit : Misfits(window)) {
    ADD_FAILURE() << "caption of control " << misfit.id << " cut off: " << misfit.text.cx << " x "
                  << misfit.text.cy << " pixels in " << misfit.room.right - misfit.room.left
                  << " x " << misfit.room.bottom - misfit.room.top;
  }
}

TEST_F(Layout, CaptionsOfEveryWindowFit) {
  SCOPED_TRACE("main window");
  ExpectAllFit(Form().Handle());
  SCOPED_TRACE("About box");
  ExpectAllFit(windows_.AboutBox->Handle());
  SCOPED_TRACE("progress dialog");
  ExpectAllFit(windows_.AbortBox->Handle());
}

}  // namespace
}  // namespace rbtk::test
