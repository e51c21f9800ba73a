/*
 * Shows a caught exception's text in a modal box owned by the thread's active window.
 */
#include "error_display.h"

#include "application.h"
#include "platform/windows_text.h"

namespace rbtk {

void ShowError(const std::exception& failure) {
  MessageBoxW(GetActiveWindow(), ToWide(failure.what()).c_str(), ToWide(kApplicationTitle).c_str(),
              MB_OK | MB_ICONERROR);
}

}  // namespace rbtk
