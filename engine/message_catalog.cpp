/*
 * Splices values into the catalogue's texts at run time and picks the catalogue's word for each
 * kind of message.
 */
#include "message_catalog.h"

namespace rbtk {

std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string filled;
  std::size_t from = 0;
  for (std::string_view value : values) {
    // The search runs over `text`, not `filled`, so a "…" inside a value stays as it is.
    std::size_t at = FindPlaceholder(text, from);
    filled.append(text.substr(from, at - from)).append(value);
    from = at + kPlaceholder.size();
  }
  return filled.append(text.substr(from));
}

std::string_view MessageKindName(MessageType type) {
  switch (type) {
    case MessageType::Error: return CatalogEntry(MessageId::ErrorKind).text;
    case MessageType::Warning: return CatalogEntry(MessageId::WarningKind).text;
    case MessageType::Information: break;
  }
  return CatalogEntry(MessageId::InformationKind).text;
}

}  // namespace rbtk
