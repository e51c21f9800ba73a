#include "engine_error.h"

namespace rbtk {

std::string CannotWriteMessage(const std::string& path) { return path + " に書き込めません"; }

std::string CannotReadMessage(const std::string& path) { return "「" + path + "」を読み込めません"; }

}  // namespace rbtk
