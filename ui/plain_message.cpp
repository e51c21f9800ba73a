/*
 * Converts text and title to wide characters for an ownerless box; MB_TASKMODAL disables the
 * thread's windows meanwhile.
 */
#include "plain_message.h"

#include <windows.h>

#include "application.h"
#include "platform/windows_text.h"

namespace rbtk {

void ShowPlainMessage(const std::string& text) {
  MessageBoxW(nullptr, ToWide(text).c_str(), ToWide(kApplicationTitle).c_str(), MB_OK | MB_TASKMODAL);
}

}  // namespace rbtk
