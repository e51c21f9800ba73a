/*
 * Works on the text of the path alone and never asks the disk whether the file or folder exists.
 */
#include "cdwords_install.h"

#include <string_view>

#include "sjis_text.h"

namespace rbtk {

std::string ProposedCDWordsOutputFolder(const std::string& installation) {
  std::size_t nameStart = 0;
  // Steps by whole characters, because the second byte of a Shift-JIS character can equal "\".
  for (std::size_t pos = 0; pos < installation.size(); pos += CharLength(installation, pos)) {
    if (IsPathSeparator(installation, pos)) nameStart = pos + 1;
  }
  // ":" is never the second byte of a double-byte character.
  if (nameStart == 0 && installation.size() >= 2 && installation[1] == ':') nameStart = 2;
  std::string_view name = std::string_view(installation).substr(nameStart);
  // Nor are "." and " ".
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
  if (!EqualsIgnoringAsciiCase(name, kCDWordsIniName)) return installation;

  std::string folder = installation.substr(0, nameStart);
  if (folder.empty()) return ".";
  // "C:\CDWords.ini" leaves "C:\", whose last byte but one is ":", so it stays; "C:\CDW\" loses
  // its "\". Testing for size 1 first keeps `size() - 2` in range.
  bool root = folder.size() == 1 || folder.back() == ':' || folder[folder.size() - 2] == ':';
  if (!root) folder.pop_back();
  return folder;
}

}  // namespace rbtk
