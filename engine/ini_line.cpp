#include "ini_line.h"

#include "sjis_text.h"

namespace rbtk {

IniLine ParseIniLine(std::string_view text) {
  IniLine line;
  std::string trimmed = TrimControls(text);
  if (trimmed.empty()) return line;
  if (trimmed[0] == ';') {
    line.kind = IniLineKind::Comment;
    return line;
  }
  if (trimmed[0] == '[') {
    std::size_t close = FindLastWhole(trimmed, ']');
    if (close != std::string::npos) {
      line.kind = IniLineKind::Header;
      line.name = TrimControls(std::string_view(trimmed).substr(1, close - 1));
      return line;
    }
  }
  line.kind = IniLineKind::Key;
  // "=" (3D) is never a second byte, so a plain search finds the right one.
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    line.name = std::move(trimmed);
    return line;
  }
  line.name = TrimControls(text.substr(0, equals));
  line.hasValue = true;
  line.valueColumn = equals + 1;
  line.value = TrimControls(text.substr(equals + 1));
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
  std::string folded(TrimControlsView(name));
  // By character: the second byte of a double-byte one may look like a letter.
  for (std::size_t pos = 0; pos < folded.size(); pos += CharLength(folded, pos)) {
    if (folded[pos] >= 'A' && folded[pos] <= 'Z')
      folded[pos] = static_cast<char>(folded[pos] - 'A' + 'a');
  }
  return folded;
}

}  // namespace rbtk
