// The program's version from the running executable's version resource.
#include <windows.h>

#include <cwchar>
#include <vector>

#include "../program_version.h"
#include "windows_text.h"

namespace rbtk {

std::string ReadProgramVersion() {
  // MAX_PATH is only the first guess at the room needed, since a path can be longer.
  std::wstring executable(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, executable.data(), static_cast<DWORD>(executable.size()));
    if (length == 0) return {};
    // A path that does not fit is cut and the returned length equals the buffer's size, so only a
    // smaller length proves that the whole path arrived. Otherwise the buffer doubles, from 260 to
    // 520 characters and on.
    if (length < executable.size()) {
      executable.resize(length);
      break;
    }
    executable.resize(executable.size() * 2);
  }
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeW(executable.c_str(), &handle);
  if (size == 0) return {};
  std::vector<BYTE> block(size, 0);
  if (!GetFileVersionInfoW(executable.c_str(), 0, size, block.data())) return {};
  void* value = nullptr;
  UINT valueLength = 0;
  if (!VerQueryValueW(block.data(), L"\\StringFileInfo\\041103A4\\FileVersion", &value,
                      &valueLength) ||
      valueLength == 0) {
    return {};
  }
  const wchar_t* text = static_cast<const wchar_t*>(value);
  // The text ends at its NUL or at valueLength, whichever comes first. It lies inside block, so it
  // is converted before block is freed.
  return FromWide(std::wstring(text, wcsnlen(text, valueLength)));
}

}  // namespace rbtk
