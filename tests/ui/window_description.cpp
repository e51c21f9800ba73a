/*
 * Turns a live window into lines of text that can be compared. DescribeWindow takes the window's
 * rectangle, then has every descendant visited by a callback that shares one Description with it.
 * Tab pages and controls are gathered in separate strings, so the pages come first in the result
 * although their tab control is met among the others.
 */
#include "window_description.h"

#include <commctrl.h>

#include "window_text.h"

namespace rbtk::test {
namespace {

std::string Utf8(const std::wstring& text) {
  // The first call only measures and the second fills. The length is passed explicitly, so no
  // terminator is counted, and an empty text gives length 0 and an empty string.
  int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), length,
                      nullptr, nullptr);
  return bytes;
}

std::string Quoted(const std::wstring& text) { return "\"" + Utf8(text) + "\""; }

std::string Size(const RECT& r) {
  return std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

std::wstring ClassName(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::string TabPages(HWND tabs) {
  std::string lines;
  int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  int shown = static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t caption[128] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = 128;
    SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    lines += "page " + std::to_string(i) + " " + Quoted(caption) + (i == shown ? " shown" : "") + "\n";
  }
  return lines;
}

struct Description {
  RECT window;
  std::string controls;
  std::string pages;
};

// A named callback: 32-bit Windows wants __stdcall, which a lambda is not.
BOOL CALLBACK DescribeControl(HWND control, LPARAM data) {
  auto* description = reinterpret_cast<Description*>(data);
  // A control counts as visible only if its parents are too, so the contents of a hidden page are
  // left out, and a window that is itself hidden yields no controls. Returning TRUE goes on to the
  // next one.
  if (!IsWindowVisible(control)) return TRUE;
  std::wstring kind = ClassName(control);
  RECT r;
  GetWindowRect(control, &r);
  // Screen coordinates become offsets from the window's corner: with the window at 100,50, a
  // control at 110,80 is written as 10,30 wherever the window stands.
  OffsetRect(&r, -description->window.left, -description->window.top);
  std::string line = "control " + Utf8(kind) + " " + std::to_string(GetDlgCtrlID(control)) + " " +
                     std::to_string(r.left) + "," + std::to_string(r.top) + " " + Size(r);
  if (lstrcmpiW(kind.c_str(), L"Button") == 0) line += " " + Quoted(GetWideText(control));
  description->controls += line + "\n";
  if (lstrcmpiW(kind.c_str(), WC_TABCONTROLW) == 0) description->pages += TabPages(control);
  return TRUE;
}

}  // namespace

std::string DescribeWindow(HWND window) {
  Description description{};
  // Must come before the enumeration, because the callback subtracts this corner.
  GetWindowRect(window, &description.window);
  EnumChildWindows(window, DescribeControl, reinterpret_cast<LPARAM>(&description));
  return "window " + Quoted(GetWideText(window)) + " " + Size(description.window) + "\n" +
         description.pages + description.controls;
}

}  // namespace rbtk::test
