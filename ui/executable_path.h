// Where the running program lies.
#pragma once

#include <string>

namespace rbtk {

// The full path of the running executable, as Windows gives it.
std::wstring ExecutablePath();

// The folder that holds it, without a trailing backslash.
std::wstring ExecutableFolder();

}  // namespace rbtk
