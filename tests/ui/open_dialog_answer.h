// Answering OpenDialog1 from a program that drives the main window (tests,
// the screenshot scenes, the benchmark's window driver), as a user types a
// name into it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace rbtk::test {

// The data file dialog if this thread shows it, else null.
HWND ShownOpenDialog1();

// Types `paths`, each in quotes, into the dialog's name box and presses OK;
// no paths press Cancel. Posted, so it is safe from a timer inside the
// dialog's own loop.
void AnswerOpenDialog1(HWND dialog, const std::vector<std::wstring>& paths);

}  // namespace rbtk::test
