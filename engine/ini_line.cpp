#include "ini_line.h"

#include "sjis_text.h"

namespace rbtk {
namespace {

// The first position from `pos` (a character boundary) where an ASCII
// capital letter stands as a character, or the size of `text`: the second
// byte of a double-byte character may look like a letter.
std::size_t NextCapital(std::string_view text, std::size_t pos) {
  while (pos < text.size()) {
    auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      if (byte >= 'A' && byte <= 'Z') return pos;
      ++pos;
    } else {
      pos += IsLeadByte(byte) ? 2 : 1;  // past the second byte
    }
  }
  return text.size();
}

}  // namespace

IniLine ParseIniLine(std::string_view text) {
  IniLine line;
  std::string_view trimmed = TrimControlsView(text);
  if (trimmed.empty()) return line;
  if (trimmed[0] == ';') {
    line.kind = IniLineKind::Comment;
    return line;
  }
  if (trimmed[0] == '[') {
    std::size_t close = FindLastWhole(trimmed, ']');
    if (close != std::string::npos) {
      line.kind = IniLineKind::Header;
      line.name = TrimControlsView(trimmed.substr(1, close - 1));
      return line;
    }
  }
  line.kind = IniLineKind::Key;
  // "=" (3D) is never a second byte, so a plain search finds the right one.
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    line.name = trimmed;
    return line;
  }
  line.name = TrimControlsView(text.substr(0, equals));
  line.hasValue = true;
  line.valueColumn = equals + 1;
  line.value = TrimControlsView(text.substr(equals + 1));
  return line;
}

std::string_view UnquoteIniValue(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string IniLookupName(std::string_view name) {
  std::string room;
  return std::string(IniLookupForm(name, room));
}

std::string_view IniLookupForm(std::string_view name, std::string& room) {
  std::string_view trimmed = TrimControlsView(name);
  std::size_t capital = NextCapital(trimmed, 0);
  if (capital == trimmed.size()) return trimmed;
  room.assign(trimmed);
  for (; capital < room.size(); capital = NextCapital(room, capital + 1)) room[capital] += 'a' - 'A';
  return room;
}

}  // namespace rbtk
