// The plain message box of the settings store's registry failures.
#pragma once

#include <string>

namespace rbtk {

// The program's title as caption, `text` (Shift-JIS) and one OK button, no
// icon and no help, centred on the screen; every window of the program waits
// until it is closed.
void ShowPlainMessage(const std::string& text);

}  // namespace rbtk
