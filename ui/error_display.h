// Failures that escape an event handler: the user sees their message and the
// program goes on. No exception may leave a window procedure, since it would
// unwind through the frames of Windows itself.
#pragma once

#include <windows.h>

#include <exception>

namespace rbtk {

// A message box with the program's title, the error icon and the failure's
// (Shift-JIS) message.
void ShowError(const std::exception& failure);

// Runs a dialog procedure's handling of one message; a failure is shown and
// the message counts as handled.
template <class Handler>
INT_PTR Guarded(Handler&& handler) noexcept {
  try {
    return handler();
  } catch (const std::exception& failure) {
    ShowError(failure);
    return TRUE;
  }
}

}  // namespace rbtk
