#include "select_folder.h"

#include <shlobj.h>

#include "platform/windows_text.h"

namespace rbtk {
namespace {

int CALLBACK PreselectFolder(HWND dialog, UINT message, LPARAM, LPARAM entryPath) {
  if (message == BFFM_INITIALIZED && entryPath) {
    SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, entryPath);
  }
  return 0;
}

}  // namespace

bool SelectFolder(HWND owner, const std::string& prompt, std::string& path) {
  std::wstring title = ToWide(prompt);
  std::wstring entryPath;
  bool hasEntry = ToWidePath(path, entryPath);

  BROWSEINFOW browse{};
  browse.hwndOwner = owner;
  browse.lpszTitle = title.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS;
  browse.lpfn = PreselectFolder;
  browse.lParam = hasEntry ? reinterpret_cast<LPARAM>(entryPath.c_str()) : 0;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
  if (!chosen) return false;

  wchar_t chosenPath[MAX_PATH];
  bool isFolder = SHGetPathFromIDListW(chosen, chosenPath);
  CoTaskMemFree(chosen);
  if (!isFolder) return false;

  // A folder whose name has characters outside Shift-JIS cannot be used by
  // the rest of the program: its "?" form would name another path.
  std::string shiftJis = FromWide(chosenPath);
  std::wstring back;
  if (!ToWidePath(shiftJis, back) || back != chosenPath) return false;
  path = shiftJis;
  return true;
}

}  // namespace rbtk
