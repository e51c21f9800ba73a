// OpenDialog1: the file dialog in which the user chooses the data files of a
// generation run.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace rbtk {

// The dialog's caption (Shift-JIS).
inline constexpr char kOpenDialog1Title[] = "るびてかデータファイルを選択";

// Shows the dialog, owned by `owner`, and waits for the user. True with the
// full paths of the chosen files (Shift-JIS engine paths) in the order the
// dialog lists them; false when the user cancelled.
bool ChooseDataFiles(HWND owner, std::vector<std::string>& paths);

}  // namespace rbtk
