#include "lyric_source.h"

#include <algorithm>
#include <optional>

#include "decimal_number.h"
#include "engine_error.h"
#include "sjis_text.h"

namespace rbtk {

void LyricSource::Load(const std::string& path) {
  path_ = CollapseBackslashes(path);
  lines_ = ReadTextLines(path_);
  lines_.emplace_back();
  NormalizeLyricLines(lines_);
  current_ = 0;
}

const std::string& LyricSource::TakeLine() {
  std::int64_t line = current_++;
  if (line < 0 || line >= static_cast<std::int64_t>(lines_.size())) {
    throw EngineError("歌詞ファイル「" + path_ + "」には " + std::to_string(line + 1) +
                      " 行目がありません");
  }
  return lines_[static_cast<std::size_t>(line)];
}

namespace {

constexpr std::string_view kIdeographicSpace = "\x81\x40";  // 　
// Tried once each, in this order: removing one can expose a later one only.
constexpr std::string_view kNumberingMarks[] = {
    "1.", "2.", "3.", "4.", "5.", "6.",
    "\x85\x92", "\x85\x93", "\x85\x94", "\x85\x95", "\x85\x96", "\x85\x97",
};

// ※ ＊ ★: double-byte characters, all with lead byte 81.
bool IsRemovedMark(std::string_view text, std::size_t pos) {
  if (text[pos] != '\x81' || pos + 1 == text.size()) return false;
  char trail = text[pos + 1];
  return trail == '\xA6' || trail == '\x96' || trail == '\x9A';
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && text[0] == start[0] && text.compare(0, start.size(), start) == 0;
}

// Cleans one line in place: only a line with marks to remove is copied.
void NormalizeLyricLine(std::string& line) {
  std::string_view text = TrimControlsView(line);
  while (StartsWith(text, kIdeographicSpace)) text.remove_prefix(kIdeographicSpace.size());
  for (std::string_view mark : kNumberingMarks) {
    if (StartsWith(text, mark)) text.remove_prefix(mark.size());
  }
  // The marks in one walk over the characters: each is a whole character,
  // so removing one never makes another.
  std::optional<std::string> unmarked;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = CharLength(text, pos);
    if (IsRemovedMark(text, pos)) {
      if (!unmarked) unmarked.emplace(text.substr(0, pos));
    } else if (unmarked) {
      unmarked->append(text, pos, length);
    }
    pos += length;
  }
  if (unmarked) {
    line = TrimControls(*unmarked);
    return;
  }
  text = TrimControlsView(text);
  if (text.size() == line.size()) return;
  std::size_t begin = static_cast<std::size_t>(text.data() - line.data());
  line.erase(begin + text.size());
  line.erase(0, begin);
}

}  // namespace

void NormalizeLyricLines(TextLines& lines) {
  for (std::string& line : lines) NormalizeLyricLine(line);
}

bool EditionConditionHolds(const DataFields& fields, std::size_t& at, const SourceEdition& edition) {
  if (fields.size() < at + 2) throw EngineError("項目が足りません");
  const bool isOnly = fields[at] == "only";
  const std::size_t count = static_cast<std::size_t>(std::max(ParseDecimal(fields[at + 1]), 0));
  if (fields.size() - (at + 2) < count) throw EngineError("項目が足りません");
  auto labels = fields.begin() + static_cast<std::ptrdiff_t>(at + 2);
  auto end = labels + static_cast<std::ptrdiff_t>(count);
  at += 2 + count;
  return (std::find(labels, end, edition) != end) == isOnly;
}

}  // namespace rbtk
