// Names that belong to the program as a whole rather than to one window.
#pragma once

namespace rbtk {

// Caption of the taskbar entry, of the plain message boxes and of the error
// display (Shift-JIS).
inline constexpr char kApplicationTitle[] = "るびてか";

// The help file named while the main window is active: its own.
inline constexpr char kMainWindowHelpFile[] = "rbtk.hlp";

// The help file named by every other window (About box, message boxes): the
// program-wide one in the current folder.
inline constexpr char kApplicationHelpFile[] = ".\\rbtk.hlp";

}  // namespace rbtk
