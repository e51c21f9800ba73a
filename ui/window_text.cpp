/*
 * Reads and sets window texts through the wide functions, converting at the edge.
 */
#include "window_text.h"

#include "platform/windows_text.h"

namespace rbtk {

std::wstring GetWideText(HWND window) {
  // The length leaves out the NUL that GetWindowTextW writes; the resize then drops it.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string GetText(HWND window) { return FromWide(GetWideText(window)); }

void SetText(HWND window, std::string_view text) { SetWindowTextW(window, ToWide(text).c_str()); }

}  // namespace rbtk
