#include "open_dialog.h"

#include <commdlg.h>

#include "platform/windows_text.h"

namespace rbtk {
namespace {

// Room for the names of a few thousand files in one folder.
constexpr std::size_t kNameBufferLength = 256 * 1024;

// The filter's pairs of description and pattern, each ended by a NUL.
std::wstring Filter() {
  std::wstring filter;
  for (const char* part : {"るびてかデータファイル", "rbtk*.dat", "すべてのファイル(*.*)", "*.*"}) {
    filter += ToWide(part);
    filter += L'\0';
  }
  return filter;
}

}  // namespace

bool ChooseDataFiles(HWND owner, std::vector<std::string>& paths) {
  std::wstring names(kNameBufferLength, L'\0');
  std::wstring filter = Filter();
  std::wstring title = ToWide(kOpenDialog1Title);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = names.data();
  dialog.nMaxFile = static_cast<DWORD>(names.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = L"dat";
  // The dialog keeps the current folder: output folders given as relative
  // paths were checked and made in it, and the run must write there too.
  dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog)) return false;

  // One file: its full path. Several: the folder, then each name, every part
  // ended by a NUL and the whole by a second one.
  std::vector<std::wstring> parts;
  for (const wchar_t* part = names.c_str(); *part; part += parts.back().size() + 1) {
    parts.emplace_back(part);
  }
  paths.clear();
  if (parts.size() == 1) {
    paths.push_back(FromWide(parts[0]));
    return true;
  }
  std::wstring folder = parts[0];
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  for (std::size_t i = 1; i < parts.size(); ++i) paths.push_back(FromWide(folder + parts[i]));
  return true;
}

}  // namespace rbtk
