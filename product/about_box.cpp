/*
 * Runs a modeless dialog as if it were modal. The constructor creates the window and fills in its
 * texts once; ShowModal can then show it repeatedly, pumping messages itself until closed_ is set.
 * Proc gets back to the object through the pointer kept in the window's DWLP_USER slot, passes
 * commands to OnCommand, and gives the two link labels their colour and hand cursor.
 */
#include "about_box.h"

#include <stdexcept>
#include <string>

#include "about_box_ids.h"
#include "error_display.h"
#include "help_topics.h"
#include "message_catalog.h"
#include "product_info.h"
#include "program_version.h"
#include "shell_services.h"
#include "window_text.h"

namespace rbtk {
namespace {

constexpr COLORREF kLinkColour = RGB(0, 0, 255);

}  // namespace

TAboutBox::TAboutBox(HINSTANCE instance, HWND owner) : owner_(owner) {
  // The object's address travels as the creation parameter to WM_INITDIALOG, where Proc stores it;
  // this happens before CreateDialogParamW returns, so dialog_ is still null during that message.
  dialog_ = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_AboutBox), owner, Proc,
                               reinterpret_cast<LPARAM>(this));
  if (!dialog_) throw std::runtime_error(MessageText<MessageId::AboutBoxNotCreated>());
  Initialise();
}

TAboutBox::~TAboutBox() {
  // Windows destroys an owned window along with its owner, so the dialog may already be gone by
  // now.
  if (IsWindow(dialog_)) DestroyWindow(dialog_);
}

void TAboutBox::Initialise() {
  SetText(GetDlgItem(dialog_, IDC_AboutBox_Label1), std::string(kSingerName) + "の歌詞を");
  SetText(GetDlgItem(dialog_, IDC_AboutBox_Version), "Version : " + ReadProgramVersion());
  SetText(GetDlgItem(dialog_, IDC_AboutBox_Label8), kDonationHelpKeyword);
  SetText(GetDlgItem(dialog_, IDC_AboutBox_Label3), kNoticeYears);
  SetText(GetDlgItem(dialog_, IDC_AboutBox_Label4), kMakerName);
  SetText(GetDlgItem(dialog_, IDC_AboutBox_Label5), kNoticeRights);
  SetText(GetDlgItem(dialog_, IDC_AboutBox_URL), kMakerWebAddress);
  SetText(GetDlgItem(dialog_, IDC_AboutBox_mailto), kMakerMailAddress);
  titleFont_.Apply(dialog_, GetDlgItem(dialog_, IDC_AboutBox_Label2), nullptr, 32, false);
  linkFont_.Apply(dialog_, GetDlgItem(dialog_, IDC_AboutBox_URL), nullptr, 0, true);
  mailFont_.Apply(dialog_, GetDlgItem(dialog_, IDC_AboutBox_mailto), nullptr, 0, true);
}

void TAboutBox::ShowModal() {
  // Cleared on each showing, since the last one left it true and the loop would end at once.
  closed_ = false;
  EnableWindow(owner_, FALSE);
  ShowWindow(dialog_, SW_SHOW);
  SetFocus(GetDlgItem(dialog_, IDC_AboutBox_Button1));
  MSG message;
  while (!closed_) {
    BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // Zero means WM_QUIT, which this loop has now taken from the queue. It is posted again with
    // the same exit code, or the outer loop would never see it.
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the program's own loop
      break;
    }
    if (got < 0) break;
    // Handles Tab, Enter and Esc for the dialog; Enter and Esc come back as WM_COMMAND with IDOK
    // and IDCANCEL, which OnCommand takes as closing.
    if (!IsDialogMessageW(dialog_, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // The owner is enabled before the dialog hides, so that it, and not some
  // other program, becomes the active window.
  EnableWindow(owner_, TRUE);
  ShowWindow(dialog_, SW_HIDE);
}

bool TAboutBox::IsLink(HWND control) const {
  return control == GetDlgItem(dialog_, IDC_AboutBox_URL) ||
         control == GetDlgItem(dialog_, IDC_AboutBox_mailto);
}

// Returns true for the controls it knows, even when the notification is one it ignores, such as a
// double click on a link.
bool TAboutBox::OnCommand(int id, int code) {
  switch (id) {
    case IDC_AboutBox_Button1:  // also Enter
    case IDCANCEL:              // Esc and the close box
      closed_ = true;
      return true;
    case IDC_AboutBox_URL:
    case IDC_AboutBox_mailto:
      // The link's caption is the one place where its address is kept.
      if (code == STN_CLICKED) Shell().openAddress(owner_, GetText(GetDlgItem(dialog_, id)));
      return true;
    case IDC_AboutBox_Label8:
      if (code == STN_CLICKED) {
        Shell().showHelp(dialog_, {HELP_KEY, 0, kDonationHelpKeyword});
      }
      return true;
  }
  return false;
}

INT_PTR CALLBACK TAboutBox::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded([&]() -> INT_PTR {
    // Null for messages that arrive before WM_INITDIALOG, such as WM_SETFONT, hence the checks of
    // box below.
    auto* box = reinterpret_cast<TAboutBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
      case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        // FALSE keeps the system from setting the default focus; ShowModal sets it once the dialog
        // is visible.
        return FALSE;
      case WM_COMMAND:
        return box && box->OnCommand(LOWORD(wParam), HIWORD(wParam));
      case WM_CLOSE:
        if (box) box->closed_ = true;
        return TRUE;
      case WM_CTLCOLORSTATIC:
        if (box && box->IsLink(reinterpret_cast<HWND>(lParam))) {
          HDC dc = reinterpret_cast<HDC>(wParam);
          SetTextColor(dc, kLinkColour);
          SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
          // For this message a dialog procedure returns the brush itself, not a flag with
          // DWLP_MSGRESULT. A system colour brush is shared and must not be deleted.
          return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        }
        return FALSE;
      case WM_SETCURSOR:
        if (box && box->IsLink(reinterpret_cast<HWND>(wParam))) {
          SetCursor(LoadCursorW(nullptr, IDC_HAND));
          // The real result of WM_SETCURSOR goes through DWLP_MSGRESULT; TRUE there ends the
          // processing, so the default handling does not put the arrow back.
          SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
          return TRUE;
        }
        return FALSE;
    }
    return FALSE;
  });
}

}  // namespace rbtk
