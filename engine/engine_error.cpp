#include "engine_error.h"

#include "message_catalog.h"

namespace rbtk {

std::string CannotWriteMessage(const std::string& path) { return MessageText<MessageId::CannotWrite>(path); }

std::string CannotReadMessage(const std::string& path) { return MessageText<MessageId::CannotRead>(path); }

}  // namespace rbtk
