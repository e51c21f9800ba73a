// What a picture of a window shows, in words: its caption and size, its tab
// pages, and the place of every control shown in it. Written beside each of
// the manual's pictures when it is taken, and compared with the window as the
// program draws it now, so that a page or control added since leaves no old
// picture behind. Pixels are not compared: they vary with fonts and Wine.
#pragma once

#include <windows.h>

#include <string>

namespace rbtk::test {

// UTF-8 lines, one per item:
//   window "CAPTION" WIDTHxHEIGHT
//   page INDEX "CAPTION" [shown]               a tab of a tab control
//   control CLASS ID LEFT,TOP WIDTHxHEIGHT ["CAPTION"]
// in pixels from the window's top left corner, frame included, as the picture
// is cut. Controls are those visible, in the order of the window list; only
// those of the Button class (buttons, check and radio boxes, group boxes) give
// their caption, since the program fills the texts of labels and fields as it
// runs.
std::string DescribeWindow(HWND window);

}  // namespace rbtk::test
