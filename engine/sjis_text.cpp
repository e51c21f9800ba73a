/*
 * Searches, replaces and compacts Shift-JIS text by stepping over whole characters with
 * CharLength, so that a second byte is not taken for a character of its own. ReplaceAllWhole rests
 * on FindWhole, while the case comparison works on plain bytes.
 */
#include "sjis_text.h"

#include <cctype>

namespace rbtk {

std::size_t FindWhole(std::string_view text, std::string_view needle, std::size_t from) {
  // An empty needle would be found without moving on, and ReplaceAllWhole would then never end.
  if (needle.empty()) return std::string_view::npos;
  // A byte search finds the candidates; the character walk, which runs only
  // as far as the candidates, tells those that start a character.
  std::size_t boundary = from;
  for (std::size_t found = text.find(needle, from); found != std::string_view::npos;
       found = text.find(needle, found + 1)) {
    while (boundary < found) boundary += CharLength(text, boundary);
    // A boundary beyond the candidate means that the candidate is a second byte. In 83 5C 5C, a
    // search for 5C first finds 1, but the walk steps from 0 to 2; the next candidate, 2, is the
    // boundary and is returned.
    if (boundary == found) return found;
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
  std::size_t copied = 0;
  for (std::size_t pos = FindWhole(text, needle); pos != std::string_view::npos;
       pos = FindWhole(text, needle, copied)) {
    result.append(text, copied, pos - copied);
    result += replacement;
    // The search resumes in the source text behind the needle, so a replacement that contains the
    // needle is not replaced again.
    copied = pos + needle.size();
  }
  result.append(text, copied);
  return result;
}

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view ascii) {
  if (text.size() != ascii.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // toupper is undefined for negative values, which a plain char above 7F may have.
    if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(ascii[i]))) {
      return false;
    }
  }
  return true;
}

std::string TrimControls(std::string_view text) { return std::string(TrimControlsView(text)); }

std::string CollapseBackslashes(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  bool afterBackslash = false;
  std::size_t kept = 0;  // where the text not yet in the result begins
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = CharLength(text, pos);
    bool isBackslash = length == 1 && text[pos] == '\\';
    if (isBackslash && afterBackslash) {
      result.append(text, kept, pos - kept);
      kept = pos + 1;
    }
    afterBackslash = isBackslash;
    pos += length;
  }
  result.append(text, kept);
  return result;
}

}  // namespace rbtk
