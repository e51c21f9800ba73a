// Engine paths on Windows: Shift-JIS text converted through code page 932 to
// the UTF-16 of the wide (...W) functions, whatever the system's code page.
#pragma once

#include <string>

namespace rbtk {

// False when the text is empty or holds a byte sequence that code page 932
// does not map to a character.
bool ToWidePath(const std::string& enginePath, std::wstring& wide);

// UTF-16 back to code page 932; characters without a Shift-JIS form become "?".
std::string FromWide(const std::wstring& wide);

}  // namespace rbtk
