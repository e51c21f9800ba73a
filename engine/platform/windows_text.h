// Text on Windows: the program's Shift-JIS converted through code page 932 to
// the UTF-16 of the wide (...W) functions and back, whatever the system's code
// page, so that a Windows with another display language shows it right.
#pragma once

#include <string>
#include <string_view>

namespace rbtk {

// For paths: false when the text is empty or holds a byte sequence that code
// page 932 does not map to a character.
bool ToWidePath(const std::string& enginePath, std::wstring& wide);

// For text shown on screen: a byte sequence without a character becomes the
// system's replacement character.
std::wstring ToWide(std::string_view text);

// UTF-16 back to code page 932; characters without a Shift-JIS form become "?".
std::string FromWide(std::wstring_view wide);

}  // namespace rbtk
