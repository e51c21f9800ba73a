// The words of one track: its lyric file from the source disc, cleaned line
// by line and handed out to the cues one at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data_line.h"
#include "lyrics_writer.h"

namespace rbtk {

class LyricSource {
 public:
  // Reads the lyric file at CollapseBackslashes(path), appends one empty line
  // (a cue may take one line more than the file holds), cleans every line and
  // makes the first line current. Throws EngineError when the file cannot be
  // read.
  void Load(const std::string& path);

  // Makes line n (counted from 1) current. Any n is accepted; a later
  // TakeLine fails if it lies outside the text.
  void SetLine(int n) { current_ = static_cast<std::int64_t>(n) - 1; }

  // The current line, valid until the next Load; the next one becomes
  // current, also when this throws EngineError because the current line lies
  // outside the text.
  std::string_view TakeLine();

 private:
  std::string path_;
  // The file as read, then its cleaned lines one after another, and where
  // each ends: kept from file to file, so that a track's lines cost no
  // allocation of their own.
  std::string file_;
  std::string text_;
  std::vector<std::size_t> ends_;
  std::int64_t current_ = 0;
};

// Appends the lyric line to `out`, cleaned of control characters and spaces
// around it, leading ideographic spaces, one each of the numbering marks
// "1." to "6." and 85 92 to 85 97 at the front, and every ※, ＊ and ★.
void AppendCleanLyricLine(std::string_view line, std::string& out);

// `fields[at]` of a data line is "only" or "except", followed by a count N
// and N edition labels. Returns whether the rest of the line applies to
// `edition`, and moves `at` past the condition, to the keyword (or the next
// condition) after it. Throws EngineError when the count is not a decimal
// integer or the labels are fewer than it says. The caller removes the
// conditions it passed all at once: a line of many conditions then costs
// its length, not its length squared.
bool EditionConditionHolds(const DataFields& fields, std::size_t& at, const SourceEdition& edition);

}  // namespace rbtk
