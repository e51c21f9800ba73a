// The shell's folder dialog.
#pragma once

#include <windows.h>

#include <string>

namespace rbtk {

// Shows the folder dialog with `prompt` above the folder tree, limited to
// file-system folders, with the folder `path` selected at first (an empty path
// or one that names no folder leaves the dialog's own selection). True when
// the user confirmed a folder whose path has a Shift-JIS form; `path` then
// holds it as the shell gives it (a drive root keeps its backslash, "D:\").
// Otherwise false, and `path` is unchanged.
bool SelectFolder(HWND owner, const std::string& prompt, std::string& path);

}  // namespace rbtk
