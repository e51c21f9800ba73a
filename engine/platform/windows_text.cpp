/*
 * Converts between code page 932 and UTF-16 with two calls each way: the first, given no buffer,
 * returns the length that the second then fills.
 */
#include "windows_text.h"

#include <windows.h>

namespace rbtk {
namespace {

constexpr UINT kShiftJis = 932;

bool Convert(std::string_view text, DWORD flags, std::wstring& wide) {
  int size = static_cast<int>(text.size());
  // With MB_ERR_INVALID_CHARS an invalid sequence makes this return 0, so `wide` stays untouched;
  // with flags 0 it is replaced instead.
  int length = MultiByteToWideChar(kShiftJis, flags, text.data(), size, nullptr, 0);
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  return MultiByteToWideChar(kShiftJis, flags, text.data(), size, wide.data(), length) == length;
}

}  // namespace

bool ToWidePath(const std::string& enginePath, std::wstring& wide) {
  return !enginePath.empty() && Convert(enginePath, MB_ERR_INVALID_CHARS, wide);
}

std::wstring ToWide(std::string_view text) {
  std::wstring wide;
  if (!text.empty()) Convert(text, 0, wide);
  return wide;
}

std::string FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  int size = static_cast<int>(wide.size());
  int length = WideCharToMultiByte(kShiftJis, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  // The input size is passed explicitly, so `length` counts no terminating null.
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(kShiftJis, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

}  // namespace rbtk
