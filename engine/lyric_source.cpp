#include "lyric_source.h"

#include <algorithm>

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

std::string LyricSource::TakeLine() {
  std::int64_t line = current_++;
  if (line < 0 || line >= static_cast<std::int64_t>(lines_.size())) {
    throw EngineError("歌詞ファイル「" + path_ + "」には " + std::to_string(line + 1) +
                      " 行目がありません");
  }
  return lines_[static_cast<std::size_t>(line)];
}

namespace {

constexpr const char kIdeographicSpace[] = "\x81\x40";  // 　
// Tried once each, in this order: removing one can expose a later one only.
constexpr std::string_view kNumberingMarks[] = {
    "1.", "2.", "3.", "4.", "5.", "6.",
    "\x85\x92", "\x85\x93", "\x85\x94", "\x85\x95", "\x85\x96", "\x85\x97",
};
constexpr std::string_view kRemovedMarks[] = {"\x81\xA6", "\x81\x96", "\x81\x9A"};  // ※ ＊ ★

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

std::string NormalizeLyricLine(const std::string& line) {
  std::string text = TrimControls(line);
  std::string_view space = kIdeographicSpace;
  std::size_t leading = 0;
  while (text.compare(leading, space.size(), space) == 0) leading += space.size();
  text.erase(0, leading);
  for (std::string_view mark : kNumberingMarks) {
    if (StartsWith(text, mark)) text.erase(0, mark.size());
  }
  // Few lines hold a mark: the search alone spares the others a copy.
  for (std::string_view mark : kRemovedMarks) {
    if (FindWhole(text, mark) != std::string::npos) text = EraseAllWhole(text, mark);
  }
  return TrimControls(text);
}

}  // namespace

void NormalizeLyricLines(TextLines& lines) {
  for (std::string& line : lines) line = NormalizeLyricLine(line);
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
