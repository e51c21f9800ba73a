// A push button whose caption has its own colour, which Windows' own buttons
// cannot show: the button is owner-drawn and its frame is the system's
// (with visual styles where they are on).
#pragma once

#include <windows.h>

namespace rbtk {

// Draws the button of `item` with its caption in `textColour`, or in the
// grey-text colour while it is disabled.
void DrawPushButton(const DRAWITEMSTRUCT& item, COLORREF textColour);

}  // namespace rbtk
