#include "sjis_text.h"

namespace rbtk {

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::size_t CharLength(std::string_view text, std::size_t pos) {
  return IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

std::size_t FindWhole(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty()) return std::string_view::npos;
  for (std::size_t pos = from; pos < text.size(); pos += CharLength(text, pos)) {
    if (text.compare(pos, needle.size(), needle) == 0) return pos;
  }
  return std::string_view::npos;
}

std::size_t FindLastWhole(std::string_view text, char ch) {
  std::size_t found = std::string_view::npos;
  for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) {
    if (text[pos] == ch) found = pos;
  }
  return found;
}

std::string ReplaceAllWhole(std::string_view text, std::string_view needle,
                            std::string_view replacement) {
  std::string result;
  result.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (!needle.empty() && text.compare(pos, needle.size(), needle) == 0) {
      result += replacement;
      pos += needle.size();
    } else {
      std::size_t length = CharLength(text, pos);
      result.append(text, pos, length);
      pos += length;
    }
  }
  return result;
}

std::string EraseAllWhole(std::string_view text, std::string_view needle) {
  return ReplaceAllWhole(text, needle, {});
}

std::string TrimControls(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string CollapseBackslashes(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  bool afterBackslash = false;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = CharLength(text, pos);
    bool isBackslash = length == 1 && text[pos] == '\\';
    if (!(isBackslash && afterBackslash)) result.append(text, pos, length);
    afterBackslash = isBackslash;
    pos += length;
  }
  return result;
}

}  // namespace rbtk
