#include "open_dialog_answer.h"

#include "open_dialog.h"
#include "platform/windows_text.h"

namespace rbtk::test {

namespace {

struct Search {
  std::wstring caption;
  HWND found;
};

// A named callback: 32-bit Windows wants __stdcall, which a lambda is not.
BOOL CALLBACK FindOpenDialog1(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  wchar_t className[16] = {};
  wchar_t caption[64] = {};
  GetClassNameW(window, className, 16);
  GetWindowTextW(window, caption, 64);
  if (!IsWindowVisible(window) || lstrcmpW(className, L"#32770") != 0 || search->caption != caption) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

}  // namespace

HWND ShownOpenDialog1() {
  Search search{ToWide(kOpenDialog1Title), nullptr};
  EnumThreadWindows(GetCurrentThreadId(), FindOpenDialog1, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void AnswerOpenDialog1(HWND dialog, const std::vector<std::wstring>& paths) {
  if (paths.empty()) {
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  std::wstring names;
  for (const std::wstring& path : paths) names += L"\"" + path + L"\" ";
  // The name box: a combo box in the dialogs of newer Windows, an edit in
  // older ones.
  for (int nameBox : {0x47c, 0x480}) SetDlgItemTextW(dialog, nameBox, names.c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

}  // namespace rbtk::test
