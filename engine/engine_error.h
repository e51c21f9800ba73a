// The failure that the engine raises for anything it cannot go on with: a
// malformed data file, an unreadable or unwritable file. The message is
// Shift-JIS text meant for the user as it stands.
#pragma once

#include <stdexcept>
#include <string>

#include "file_system.h"

namespace rbtk {

class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "<path> に書き込めません": the message of every refused write.
std::string CannotWriteMessage(const std::string& path);
std::string CannotWriteNativeMessage(const NativePath& path);
// "「<path>」を読み込めません": the message of every failed read.
std::string CannotReadMessage(const std::string& path);

}  // namespace rbtk
