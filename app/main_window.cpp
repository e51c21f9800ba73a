#include "main_window.h"

#include <commctrl.h>

#include <cstddef>
#include <stdexcept>

#include "about_box.h"
#include "button_drawing.h"
#include "control_states.h"
#include "error_display.h"
#include "help_contexts.h"
#include "main_window_ids.h"
#include "message_catalog.h"
#include "platform/windows_text.h"
#include "settings_store.h"
#include "shell_services.h"
#include "upcheck_entry.h"
#include "window_text.h"

namespace rbtk {
namespace {

struct Page {
  int templateId;
  const char* caption;
  unsigned long helpContext;  // of the page and of every control on it but the labels
};

constexpr Page kPages[] = {
    {IDD_PAGE_rbtk, "るびてか共通", kHelpCommonPage},
    {IDD_PAGE_CDWords, "CD-Words", kHelpCDWordsPage},
    {IDD_PAGE_DSMP, "DSMP", kHelpDSMPPage},
    {IDD_PAGE_Winamp, "Winamp", kHelpWinampPage},
    {IDD_PAGE_LRC, "LRC", kHelpLRCPage},
};

TForm1* FormOf(HWND window) {
  return reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, DWLP_USER));
}

// Where the window stands when it is not minimised: a window closed from the
// task bar while minimised would otherwise store the far-off place where
// Windows parks it, and open there next time, out of sight.
RECT RestoredFrame(HWND window) {
  RECT frame;
  GetWindowRect(window, &frame);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (!IsIconic(window) || !GetWindowPlacement(window, &placement)) return frame;
  // The placement is in work-area coordinates.
  RECT workArea{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  OffsetRect(&placement.rcNormalPosition, workArea.left, workArea.top);
  return placement.rcNormalPosition;
}

// Moves the window to the edges of `place` that were stored, pulled back so
// that its far edges stay on the primary screen.
void PlaceWindow(HWND window, const StoredPlace& place) {
  RECT frame;
  GetWindowRect(window, &frame);
  long left = frame.left;
  long top = frame.top;
  if (place.top) top = EdgeOnScreen(*place.top, frame.bottom - frame.top, GetSystemMetrics(SM_CYSCREEN));
  if (place.left) left = EdgeOnScreen(*place.left, frame.right - frame.left, GetSystemMetrics(SM_CXSCREEN));
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool IsLabel(HWND control) {
  wchar_t className[16];
  return GetClassNameW(control, className, 16) && lstrcmpiW(className, L"Static") == 0;
}

BOOL CALLBACK SetPageHelpContext(HWND control, LPARAM helpContext) {
  if (!IsLabel(control)) SetWindowContextHelpId(control, static_cast<DWORD>(helpContext));
  return TRUE;
}

}  // namespace

TForm1::TForm1(HINSTANCE instance) : instance_(instance) {
  window_ = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_Form1), nullptr, FormProc,
                               reinterpret_cast<LPARAM>(this));
  if (!window_) throw std::runtime_error(MessageText<MessageId::MainWindowNotCreated>());
  FormCreate();
}

TForm1::~TForm1() {
  if (IsWindow(window_)) DestroyWindow(window_);
  if (bigIcon_) DestroyIcon(bigIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
}

HWND TForm1::Control(int id) const {
  if (HWND control = GetDlgItem(window_, id)) return control;
  for (HWND page : pages_) {
    if (HWND control = GetDlgItem(page, id)) return control;
  }
  return nullptr;
}

bool TForm1::Checked(int id) const {
  return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Runs before the window is first shown. A failure here leaves the
// constructor, so that start-up ends with its message.
void TForm1::FormCreate() {
  SetIcons();
  CreatePages();
  GenerationSettings settings;
  StoredPlace place = LoadSettings(settings);
  DiscoverDSMPFolder(settings);
  ShowSettings(settings);
  PlaceWindow(window_, place);
  UpdateProgramEntry(settings.FUseUpcheck);
}

void TForm1::FormClose() {
  GenerationSettings settings = ReadSettings();
  if (settings.FUseRegistry) {
    RECT frame = RestoredFrame(window_);
    SaveSettings(settings, frame.top, frame.left);
  } else {
    DeleteSettings();
  }
  UpdateProgramEntry(settings.FUseUpcheck);
}

void TForm1::SetIcons() {
  bigIcon_ = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_RBTK), IMAGE_ICON,
                                           GetSystemMetrics(SM_CXICON),
                                           GetSystemMetrics(SM_CYICON), 0));
  smallIcon_ = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_RBTK), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), 0));
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
}

// The pages are child dialogs of the tab control, over its display area; the
// first one is shown.
void TForm1::CreatePages() {
  tabs_ = GetDlgItem(window_, IDC_PageControl1);
  SetWindowLongPtrW(tabs_, GWL_EXSTYLE, GetWindowLongPtrW(tabs_, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  SetWindowContextHelpId(tabs_, kPages[0].helpContext);
  RECT display;
  GetClientRect(tabs_, &display);
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    std::wstring caption = ToWide(kPages[i].caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(tabs_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    HWND page = CreateDialogParamW(instance_, MAKEINTRESOURCEW(kPages[i].templateId), tabs_,
                                   PageProc, reinterpret_cast<LPARAM>(this));
    if (!page) throw std::runtime_error(MessageText<MessageId::TabPageNotCreated>());
    pages_[i] = page;
    SetWindowContextHelpId(page, kPages[i].helpContext);
    EnumChildWindows(page, SetPageHelpContext, static_cast<LPARAM>(kPages[i].helpContext));
    SetWindowPos(page, nullptr, display.left, display.top, display.right - display.left,
                 display.bottom - display.top, SWP_NOZORDER | (i == 0 ? SWP_SHOWWINDOW : 0));
  }
  BindControls();
}

int TForm1::ShownPage() const {
  LRESULT shown = SendMessageW(tabs_, TCM_GETCURSEL, 0, 0);
  return shown < 0 ? 0 : static_cast<int>(shown);
}

void TForm1::PageControl1Change() {
  int shown = ShownPage();
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    ShowWindow(pages_[i], static_cast<int>(i) == shown ? SW_SHOW : SW_HIDE);
  }
  SetWindowContextHelpId(tabs_, kPages[shown].helpContext);
}

void TForm1::ShowPage(int page) {
  SendMessageW(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  PageControl1Change();
}

bool TForm1::SwitchPageByKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0) return false;
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  int step;
  if (message.wParam == VK_TAB) {
    step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
  } else if (message.wParam == VK_NEXT || message.wParam == VK_PRIOR) {
    step = message.wParam == VK_NEXT ? 1 : -1;
  } else {
    return false;
  }
  int count = static_cast<int>(pages_.size());
  ShowPage((ShownPage() + step + count) % count);
  SetFocus(tabs_);  // out of the page just hidden; the arrow keys go on from here
  return true;
}

// Closes the window exactly as its close box does.
void TForm1::Button_ExitClick() { SendMessageW(window_, WM_CLOSE, 0, 0); }

void TForm1::RequestHelp(unsigned command, unsigned long datum, const char* keyword) {
  Shell().showHelp(window_, {command, datum, keyword});
}

void TForm1::HelpthisPageClick() { RequestHelp(HELP_CONTEXT, kPages[ShownPage()].helpContext); }
void TForm1::Contents1Click() { RequestHelp(HELP_FINDER, 0); }
void TForm1::SearchforHelpOn1Click() { RequestHelp(HELP_PARTIALKEY, 0, ""); }
void TForm1::HowtoUseHelp1Click() { RequestHelp(HELP_HELPONHELP, 0); }

void TForm1::Button_RunClick() {
  if (abortBox_) RunGenerationCommand(window_, *this, *abortBox_, generation_);
}

void TForm1::RemoveLyrics1Click() {
  if (abortBox_) RunRemovalCommand(*this, *abortBox_, generation_);
}

void TForm1::About1Click() {
  if (aboutBox_) aboutBox_->ShowModal();
}

// F1: the help context of the focused control, or of the nearest window
// around it that has one (the page of a label); none for the buttons below
// the tabs.
void TForm1::OnHelp(const HELPINFO& help) {
  if (help.iContextType != HELPINFO_WINDOW) return;
  for (HWND window = static_cast<HWND>(help.hItemHandle); window && window != window_;
       window = GetParent(window)) {
    if (DWORD context = GetWindowContextHelpId(window)) {
      RequestHelp(HELP_CONTEXT, context);
      return;
    }
  }
}

bool TForm1::OnCommand(int id, int code) {
  for (const PlayerPage* page : kPlayerPages) {
    if (id == page->make) {
      if (code == BN_CLICKED) UpdatePlayerControls(*page);
      return true;
    }
    if (id == page->createFolder) {
      if (code == BN_CLICKED) UpdatePlayerFilenameControls(*page);
      return true;
    }
    if (id == page->serialLabel || id == page->prefix) {
      if (code == STN_CLICKED) Label_DSMP2Click(id);
      return true;
    }
  }
  switch (id) {
    case IDC_Button_Run:
    case IDM_New1:
      if (code == BN_CLICKED) Button_RunClick();
      return true;
    case IDM_RemoveLyrics1:
      RemoveLyrics1Click();
      return true;
    case IDC_Button_Exit:
    case IDM_Exit1:
      Button_ExitClick();
      return true;
    case IDC_Button_Help:
    case IDM_HelpthisPage:
      HelpthisPageClick();
      return true;
    case IDM_Contents1:
      Contents1Click();
      return true;
    case IDM_SearchforHelpOn1:
      SearchforHelpOn1Click();
      return true;
    case IDM_HowtoUseHelp1:
      HowtoUseHelp1Click();
      return true;
    case IDM_About1:
      About1Click();
      return true;
    case IDC_Button2:
    case IDC_Button_PathCDWords:
    case IDC_Button_PathCDWordsData:
    case IDC_Button_PathDSMPData:
    case IDC_Button_PathWinampData:
    case IDC_Button_PathLRCData:
    case IDC_Button_PathLRCMusic:
      if (code == BN_CLICKED) Button2Click(id);
      return true;
    case IDC_FCDWords:
      if (code == BN_CLICKED) UpdateCDWordsControls();
      return true;
    case IDC_FLRC:
    case IDC_FLRCBeside:
    case IDC_FLRCTags:
      if (code == BN_CLICKED) UpdateLRCControls();
      return true;
    case IDC_Button_LRCNameDefault:
      if (code == BN_CLICKED) Button_LRCNameDefaultClick();
      return true;
    case IDC_PathCDWords:
      if (code == EN_CHANGE) PathCDWordsChange();
      return true;
    case IDC_PathCDWordsData:
      if (code == EN_CHANGE) PathCDWordsDataChange();
      return true;
  }
  return false;
}

INT_PTR CALLBACK TForm1::FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded([&]() -> INT_PTR {
    TForm1* form = FormOf(window);
    switch (message) {
      case WM_INITDIALOG:
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        return TRUE;
      case WM_COMMAND:
        return form && form->OnCommand(LOWORD(wParam), HIWORD(wParam));
      case WM_NOTIFY: {
        const NMHDR* notice = reinterpret_cast<const NMHDR*>(lParam);
        if (form && notice->idFrom == IDC_PageControl1 && notice->code == TCN_SELCHANGE) {
          form->PageControl1Change();
        }
        return FALSE;
      }
      case WM_HELP:
        if (form) form->OnHelp(*reinterpret_cast<const HELPINFO*>(lParam));
        return TRUE;
      case WM_CLOSE:  // the one close path: close box, Button_Exit and Exit1
        // A run holds the window disabled; it is stopped with the progress
        // dialog's abort button, never by closing under it.
        if (form && form->generation_.running) return TRUE;
        if (form) {
          // Closing goes on whatever saving met: the window must not stay.
          Guarded([form]() -> INT_PTR {
            form->FormClose();
            return TRUE;
          });
        }
        DestroyWindow(window);
        return TRUE;
      case WM_DESTROY:
        PostQuitMessage(0);
        return FALSE;
    }
    return FALSE;
  });
}

// The pages hand their controls' commands to the window; the greyed group
// captions and the red button of the CD-Words page are drawn here.
INT_PTR CALLBACK TForm1::PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded([&]() -> INT_PTR {
    TForm1* form = FormOf(page);
    switch (message) {
      case WM_INITDIALOG:
        SetWindowLongPtrW(page, DWLP_USER, lParam);
        return FALSE;
      case WM_COMMAND:
        return form && form->OnCommand(LOWORD(wParam), HIWORD(wParam));
      case WM_CTLCOLORSTATIC:
        return ColourGroupCaption(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
      case WM_DRAWITEM: {
        const DRAWITEMSTRUCT& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlID != IDC_Button_PathCDWords) return FALSE;
        DrawPushButton(item, RGB(255, 0, 0));
        return TRUE;
      }
    }
    return FALSE;
  });
}

}  // namespace rbtk
