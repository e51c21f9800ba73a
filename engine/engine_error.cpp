/*
 * Words the failures to read or write a file: each function puts its path into display form for
 * the catalog's message and leaves throwing to its caller.
 */
#include "engine_error.h"

#include "file_system.h"
#include "message_catalog.h"

namespace rbtk {

std::string CannotWriteMessage(const std::string& path) {
  return MessageText<MessageId::CannotWrite>(ShownPath(path));
}

std::string CannotWriteNativeMessage(const NativePath& path) {
  return MessageText<MessageId::CannotWrite>(ShownNativePath(path));
}

std::string CannotReadMessage(const std::string& path) {
  return MessageText<MessageId::CannotRead>(ShownPath(path));
}

}  // namespace rbtk
