// Whether every caption of a window fits its control in the font it is drawn
// with, so that no text is cut off: a one-line caption is as wide as its
// control allows and no taller than it. Used on the program's own windows in
// the window tests and, from another process, on a running rbtk.exe.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace rbtk::test {

struct Misfit {
  int id;
  SIZE text;
  RECT room;
};

// The captioned controls below `window` (labels, buttons, check boxes, group
// boxes; not icons) whose caption, measured in `fontOf(control)`, is wider or
// taller than the room the control gives it.
std::vector<Misfit> Misfits(HWND window, const std::function<HFONT(HWND control)>& fontOf);

}  // namespace rbtk::test
