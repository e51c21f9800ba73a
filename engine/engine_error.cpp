#include "engine_error.h"

#include "file_system.h"

namespace rbtk {

std::string CannotWriteMessage(const std::string& path) { return ShownPath(path) + " に書き込めません"; }

std::string CannotReadMessage(const std::string& path) { return "「" + ShownPath(path) + "」を読み込めません"; }

}  // namespace rbtk
