/*
 * Shows a message in a modal dialog built from a template and returns the button chosen. Present
 * hands the message's address to MessageProc, which keeps it in the dialog's DWLP_USER slot; the
 * pointer stays good because Present does not return before the dialog ends. On WM_INITDIALOG the
 * dialog is laid out, focused and sounded. The kButtons table drives the layout, the default
 * button and the answers alike. EndDialog carries the MessageResult as an integer, which Present
 * casts back.
 */
#include "message_dialog.h"

#include <algorithm>

#include "error_display.h"
#include "message_catalog.h"
#include "message_dialog_ids.h"
#include "platform/windows_text.h"
#include "shell_services.h"
#include "window_text.h"

namespace rbtk {
namespace {

struct ButtonKind {
  unsigned button;  // MessageButtons
  int id;
  MessageResult result;
};

// The order of the rows is the order on the screen and decides the default button: with Abort and
// Ignore asked for, Abort stands left and has the focus.
constexpr ButtonKind kButtons[] = {
    {kButtonOk, IDOK, MessageResult::Ok},
    {kButtonAbort, IDABORT, MessageResult::Abort},
    {kButtonIgnore, IDIGNORE, MessageResult::Ignore},
    {kButtonHelp, IDHELP, MessageResult::Cancel},  // never an answer
};

struct TypeLook {
  const wchar_t* icon;
  UINT sound;
};

// Information leaves the switch, so a value outside the enumerators gets the information look too.
TypeLook LookOf(MessageType type) {
  switch (type) {
    case MessageType::Error:
      return {IDI_ERROR, MB_ICONHAND};
    case MessageType::Warning:
      return {IDI_WARNING, MB_ICONEXCLAMATION};
    case MessageType::Information:
      break;
  }
  return {IDI_INFORMATION, MB_ICONASTERISK};
}

// Converts dialog units to pixels by the dialog's font. With x and y 0, the right and bottom of
// the result are the width and height, which is how Layout reads them.
RECT DialogUnits(HWND dialog, int x, int y, int width, int height) {
  RECT rect{x, y, x + width, y + height};
  MapDialogRect(dialog, &rect);
  return rect;
}

// Sizes the text, keeps the buttons asked for in one row centred below it,
// and centres the dialog on the screen.
void Layout(HWND dialog, const Message& message) {
  const RECT margin = DialogUnits(dialog, 0, 0, 8, 8);
  const RECT button = DialogUnits(dialog, 0, 0, 50, 15);
  const RECT gap = DialogUnits(dialog, 0, 0, 6, 10);
  const int iconSize = GetSystemMetrics(SM_CXICON);

  HWND text = GetDlgItem(dialog, IDC_MessageText);
  std::wstring wide = ToWide(message.text);
  // Lines up to two thirds of the screen wide: Japanese breaks anywhere, so
  // a narrower limit splits ordinary sentences.
  RECT textRect{0, 0, GetSystemMetrics(SM_CXSCREEN) * 2 / 3, 0};
  HDC dc = GetDC(text);
  // A fresh device context holds the system font, so the control's own font is selected first;
  // otherwise the measured size would not fit the text drawn.
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
  // DT_CALCRECT draws nothing and only sets the right and bottom of textRect to the size needed.
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &textRect,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, oldFont);
  ReleaseDC(text, dc);
  SetWindowTextW(text, wide.c_str());

  int shown = 0;
  for (const ButtonKind& kind : kButtons) {
    if (message.buttons & kind.button) ++shown;
  }
  const int buttonWidth = button.right, buttonHeight = button.bottom;
  // Three buttons take three widths and two gaps; the max keeps a row without buttons from
  // counting a negative gap.
  const int rowWidth = shown * buttonWidth + std::max(shown - 1, 0) * gap.right;
  const int textLeft = margin.right + iconSize + gap.right;
  const int contentHeight = std::max<int>(iconSize, textRect.bottom);
  const int clientWidth =
      std::max<int>(textLeft + textRect.right + margin.right, rowWidth + 2 * margin.right);
  const int buttonTop = margin.bottom + contentHeight + gap.bottom;
  const int clientHeight = buttonTop + buttonHeight + margin.bottom;

  SetWindowPos(GetDlgItem(dialog, IDC_MessageIcon), nullptr, margin.right, margin.bottom, iconSize,
               iconSize, SWP_NOZORDER);
  // Text lower than the icon is centred beside it: 16 pixels of text by a 32-pixel icon start 8
  // pixels down. Taller text starts at the margin.
  SetWindowPos(text, nullptr, textLeft, margin.bottom + (contentHeight - textRect.bottom) / 2,
               textRect.right, textRect.bottom, SWP_NOZORDER);
  int left = (clientWidth - rowWidth) / 2;
  for (const ButtonKind& kind : kButtons) {
    HWND control = GetDlgItem(dialog, kind.id);
    if (!(message.buttons & kind.button)) {
      // `left` does not advance here, so a button left out makes no hole in the row.
      DestroyWindow(control);
      continue;
    }
    SetWindowPos(control, nullptr, left, buttonTop, buttonWidth, buttonHeight, SWP_NOZORDER);
    left += buttonWidth + gap.right;
  }

  RECT frame{0, 0, clientWidth, clientHeight};
  // Grows the client area by the caption and borders. The left and top become negative, so the
  // outer size is taken from the differences.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER);
}

// The first button shown is the default one and has the focus.
void FocusFirstButton(HWND dialog, const Message& message) {
  for (const ButtonKind& kind : kButtons) {
    if (!(message.buttons & kind.button)) continue;
    SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(kind.id), 0);
    SetFocus(GetDlgItem(dialog, kind.id));
    return;
  }
}

// The message's topic in a viewer of the program window's. The messages about
// the manual itself have none.
void ShowTopic(HWND dialog, const Message& message) {
  if (message.helpContext == 0) return;
  Shell().showHelp(dialog, {HELP_CONTEXT, static_cast<unsigned long>(message.helpContext), {}});
}

INT_PTR CALLBACK MessageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded([&]() -> INT_PTR {
    // Null until WM_INITDIALOG has stored it; messages that arrive sooner, such as WM_SETFONT,
    // must not use it.
    const Message* shown = reinterpret_cast<const Message*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
      case WM_INITDIALOG: {
        // The slot was read above before anything was stored, so the pointer comes from lParam
        // this time.
        shown = reinterpret_cast<const Message*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        TypeLook look = LookOf(shown->type);
        SetText(dialog, MessageKindName(shown->type));
        SendDlgItemMessageW(dialog, IDC_MessageIcon, STM_SETICON,
                            reinterpret_cast<WPARAM>(LoadIconW(nullptr, look.icon)), 0);
        Layout(dialog, *shown);
        FocusFirstButton(dialog, *shown);
        MessageBeep(look.sound);
        return FALSE;  // the focus is set
      }
      case WM_COMMAND: {
        int id = LOWORD(wParam);
        // Must come before the loop over kButtons: the Help row there would end the dialog with
        // Cancel.
        if (id == IDHELP) {
          ShowTopic(dialog, *shown);
          return TRUE;
        }
        // No row of kButtons has IDCANCEL, so it gets its answer here.
        if (id == IDCANCEL) {
          EndDialog(dialog, static_cast<INT_PTR>(MessageResult::Cancel));
          return TRUE;
        }
        for (const ButtonKind& kind : kButtons) {
          // EndDialog only marks the dialog as ended; it closes after this procedure returns.
          if (kind.id == id) EndDialog(dialog, static_cast<INT_PTR>(kind.result));
        }
        return TRUE;
      }
      case WM_CLOSE:
        EndDialog(dialog, static_cast<INT_PTR>(MessageResult::Cancel));
        return TRUE;
      case WM_HELP:  // F1, with a Help button or without
        ShowTopic(dialog, *shown);
        return TRUE;
    }
    return FALSE;
  });
}

}  // namespace

MessageResult MessageDialogPresenter::Present(const Message& message) {
  INT_PTR answer =
      DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MessageDlg), GetActiveWindow(),
                      MessageProc, reinterpret_cast<LPARAM>(&message));
  // DialogBoxParamW returns -1 when the dialog could not be created, which is no MessageResult.
  if (answer == -1) return MessageResult::Cancel;
  return static_cast<MessageResult>(answer);
}

}  // namespace rbtk
