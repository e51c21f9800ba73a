// The text of a window or control, as the program's Shift-JIS, through the
// wide functions.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace rbtk {

std::string GetText(HWND window);
std::wstring GetWideText(HWND window);
void SetText(HWND window, std::string_view text);

}  // namespace rbtk
