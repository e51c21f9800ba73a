#include "lyric_source.h"

#include <algorithm>

#include "decimal_number.h"
#include "engine_error.h"
#include "file_system.h"
#include "message_catalog.h"
#include "sjis_text.h"
#include "text_lines.h"

namespace rbtk {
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

}  // namespace

void AppendCleanLyricLine(std::string_view line, std::string& out) {
  std::string_view text = TrimControlsView(line);
  while (StartsWith(text, kIdeographicSpace)) text.remove_prefix(kIdeographicSpace.size());
  for (std::string_view mark : kNumberingMarks) {
    if (StartsWith(text, mark)) text.remove_prefix(mark.size());
  }
  // The marks in one walk over the characters: each is a whole character,
  // so removing one never makes another. What lies between them goes out
  // in runs.
  const std::size_t start = out.size();
  std::size_t kept = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (IsRemovedMark(text, pos)) {
      out.append(text, kept, pos - kept);
      pos += 2;
      kept = pos;
    } else {
      pos += CharLength(text, pos);
    }
  }
  out.append(text, kept);
  // Trimmed once more: the front may have come to a space.
  std::string_view added = std::string_view(out).substr(start);
  std::string_view trimmed = TrimControlsView(added);
  std::size_t lead = static_cast<std::size_t>(trimmed.data() - added.data());
  out.resize(start + lead + trimmed.size());
  out.erase(start, lead);
}

void LyricSource::Load(const std::string& path) {
  path_ = CollapseBackslashes(path);
  LineRange lines = ReadTextFileInto(path_, file_);
  text_.clear();
  ends_.clear();
  for (std::string_view line : lines) {
    AppendCleanLyricLine(line, text_);
    ends_.push_back(text_.size());
  }
  ends_.push_back(text_.size());  // a cue may take one line more than the file holds
  current_ = 0;
}

std::string_view LyricSource::TakeLine() {
  std::int64_t line = current_++;
  if (line < 0 || line >= static_cast<std::int64_t>(ends_.size())) {
    throw EngineError(MessageText<MessageId::NoSuchLyricLine>(ShownPath(path_), std::to_string(line + 1)));
  }
  std::size_t index = static_cast<std::size_t>(line);
  std::size_t begin = index == 0 ? 0 : ends_[index - 1];
  return std::string_view(text_).substr(begin, ends_[index] - begin);
}

bool EditionConditionHolds(const DataFields& fields, std::size_t& at, const SourceEdition& edition) {
  if (fields.size() < at + 2) throw EngineError(MessageText<MessageId::MissingField>());
  const bool isOnly = fields[at] == "only";
  const std::size_t count = static_cast<std::size_t>(std::max(ParseDecimal(fields[at + 1]), 0));
  if (fields.size() - (at + 2) < count) throw EngineError(MessageText<MessageId::MissingField>());
  auto labels = fields.begin() + static_cast<std::ptrdiff_t>(at + 2);
  auto end = labels + static_cast<std::ptrdiff_t>(count);
  at += 2 + count;
  return (std::find(labels, end, edition) != end) == isOnly;
}

}  // namespace rbtk
