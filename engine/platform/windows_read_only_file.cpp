#include <windows.h>

#include <algorithm>

#include "../read_only_file.h"

namespace rbtk {
namespace {

constexpr std::size_t kLargestRead = std::size_t{1} << 30;  // what one ReadFile is asked for at most

}  // namespace

// Others may go on reading, writing and renaming the file meanwhile, as they
// may while any player reads it.
ReadOnlyFile::ReadOnlyFile(const NativePath& path) {
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(handle, &size)) {
    CloseHandle(handle);
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  size_ = size.QuadPart;
}

ReadOnlyFile::~ReadOnlyFile() {
  if (IsOpen()) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::size_t ReadOnlyFile::ReadAt(long long offset, char* buffer, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    OVERLAPPED at{};
    const auto from = static_cast<unsigned long long>(offset) + done;
    at.Offset = static_cast<DWORD>(from);
    at.OffsetHigh = static_cast<DWORD>(from >> 32);
    const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(length - done, kLargestRead));
    DWORD got = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer + done, asked, &got, &at)) {
      return GetLastError() == ERROR_HANDLE_EOF ? done : 0;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace rbtk
