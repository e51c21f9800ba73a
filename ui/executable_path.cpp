/*
 * Asks Windows for the running module's path and cuts the folder from it at the last backslash.
 */
#include "executable_path.h"

#include <windows.h>

#include <vector>

namespace rbtk {

std::wstring ExecutablePath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A length equal to the buffer's size means a truncated path, so 260 characters grow to 520
    // and the call is repeated.
    if (length < path.size()) return std::wstring(path.data(), length);
    path.resize(path.size() * 2);
  }
}

std::wstring ExecutableFolder() {
  std::wstring path = ExecutablePath();
  return path.substr(0, path.find_last_of(L'\\'));
}

}  // namespace rbtk
