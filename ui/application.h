// Names that belong to the program as a whole rather than to one window.
#pragma once

namespace rbtk {

// Caption of the taskbar entry, of the plain message boxes and of the error
// display (Shift-JIS).
inline constexpr char kApplicationTitle[] = "るびてか";

// The manual, which every window opens from the executable's own folder.
inline constexpr char kHelpFileName[] = "rbtk.chm";

}  // namespace rbtk
