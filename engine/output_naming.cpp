/*
 * Builds the names of output files from disc keys, track numbers and titles, and checks that they
 * stay inside the output folder. TrackFileStem gives a relative name, OutputFilePath checks it and
 * joins it to the folder, and MakeFoldersOf makes the folders on the way; the last takes the name
 * as it is, so the check belongs before it. EnsureDiscFolder tells the user of a failure and
 * returns false, while OutputFilePath and MakeFoldersOf raise EngineError.
 */
#include "output_naming.h"

#include <array>
#include <cctype>

#include "engine_error.h"
#include "file_system.h"
#include "help_contexts.h"
#include "message_catalog.h"
#include "message_dlg.h"
#include "sjis_text.h"

namespace rbtk {
namespace {


// The characters a title may not bring into a file name, with their
// full-width Shift-JIS forms.
struct TitleReplacement {
  char character;
  const char* fullWidth;
};
constexpr std::array<TitleReplacement, 10> kTitleReplacements{{
    {'/', "\x81\x5E"},   // ／
    {':', "\x81\x46"},   // ：
    {',', "\x81\x43"},   // ，
    {';', "\x81\x47"},   // ；
    {'*', "\x81\x96"},   // ＊
    {'?', "\x81\x48"},   // ？
    {'"', "\x81\x68"},   // ” (right double quotation mark)
    {'<', "\x81\x83"},   // ＜
    {'>', "\x81\x84"},   // ＞
    {'|', "\x81\x62"},   // ｜
}};

constexpr std::array<const char*, 6> kDeviceNames{{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}};

// Windows opens a device for these names, whatever extension follows and
// whatever spaces stand before it.
bool IsDeviceName(std::string_view component) {
  // For "nul .lrc" the cut at the first dot leaves "nul ", and without its trailing space that
  // matches NUL.
  std::string_view base = component.substr(0, component.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  for (const char* device : kDeviceNames) {
    if (EqualsIgnoringAsciiCase(base, device)) return true;
  }
  // Takes COM0 to COM9 and LPT0 to LPT9; "COM10" has five characters and passes. The cast matters
  // because isdigit is undefined for the negative values that Shift-JIS bytes can have as char.
  bool numbered = base.size() == 4 && std::isdigit(static_cast<unsigned char>(base[3]));
  return numbered && (EqualsIgnoringAsciiCase(base.substr(0, 3), "COM") ||
                      EqualsIgnoringAsciiCase(base.substr(0, 3), "LPT"));
}

// `component` holds no separator and is not empty.
bool IsSafeComponent(std::string_view component) {
  // Catches "." and "..", and also names like ".. ", since Windows drops trailing dots and spaces.
  bool onlyDotsAndSpaces = component.find_first_not_of(". ") == std::string_view::npos;
  // ":" is never a second byte (those start at 40), so a byte search is exact.
  return !onlyDotsAndSpaces && component.find(':') == std::string_view::npos &&
         !IsDeviceName(component);
}

}  // namespace

// For key "ABC", number "03" and prefix "T" the stem is "ABC_03" without disc folders and
// "ABC\T03" with them and `serial`. The title counts only with disc folders and without `serial`.
std::string TrackFileStem(const std::string& key, const std::string& number,
                          const std::string& title, bool perDiscFolder, bool serial,
                          const std::string& prefix) {
  if (!perDiscFolder) return key + "_" + number;
  return key + "\\" + (serial ? prefix + number : TitleToFileName(title));
}

std::string TitleToFileName(std::string_view title) {
  std::string result;
  // A replaced byte becomes two, so twice the length is the most that the result can need.
  result.reserve(title.size() * 2);
  std::size_t kept = 0;  // where the title not yet in the result begins
  for (std::size_t pos = 0; pos < title.size();) {
    std::size_t length = CharLength(title, pos);
    // Only single-byte characters are looked up: the second byte of a double-byte one may equal
    // "|" (7C).
    if (length == 1) {
      for (const TitleReplacement& candidate : kTitleReplacements) {
        if (title[pos] != candidate.character) continue;
        // Copies the untouched stretch before the character in one go. For "a?b" this adds "a" and
        // the full-width mark and sets `kept` to 2; the "b" follows after the loop.
        result.append(title, kept, pos - kept).append(candidate.fullWidth);
        kept = pos + 1;
        break;
      }
    }
    pos += length;
  }
  result.append(title, kept);
  return result;
}

std::string QuoteIfSpaced(std::string_view text) {
  // A byte 20 is never part of a double-byte character.
  if (text.find(' ') == std::string_view::npos) return std::string(text);
  // Quotes inside are doubled: a "b" becomes "a ""b""".
  return "\"" + ReplaceAllWhole(text, "\"", "\"\"") + "\"";
}

bool StaysInsideFolder(std::string_view relative) {
  std::size_t begin = 0;
  // Runs one step past the last character so that the last component, which no separator ends, is
  // checked too.
  for (std::size_t pos = 0; pos <= relative.size();) {
    if (pos == relative.size() || IsPathSeparator(relative, pos)) {
      std::string_view component = relative.substr(begin, pos - begin);
      // Empty components, from a leading or doubled separator, name no folder and pass.
      if (!component.empty() && !IsSafeComponent(component)) return false;
      begin = ++pos;
    } else {
      pos += CharLength(relative, pos);
    }
  }
  return true;
}

std::string OutputFilePath(const std::string& folder, const std::string& relative) {
  std::string path = CollapseBackslashes(folder + "\\" + relative);
  if (!StaysInsideFolder(relative)) {
    throw EngineError(
        MessageText<MessageId::CannotWriteBecause>(ShownPath(path), CatalogEntry(MessageId::OutsideOutputFolder).text));
  }
  return path;
}

bool EnsureDiscFolder(const std::string& folder, const std::string& key) {
  std::string path = CollapseBackslashes(folder + "\\" + key);
  // The key is checked first, so no folder is made for a refused one.
  if (StaysInsideFolder(key) && (FolderExists(path) || CurrentFileSystem().MakeFolder(path))) {
    return true;
  }
  ShowFolderNotCreated(folder + "\\" + key);
  return false;
}

// Makes each parent folder in turn, outermost first: "ABC\x\03.lrc" leads to "ABC", then "ABC\x".
// The last component is the file's own name and gets no folder.
void MakeFoldersOf(const std::string& folder, const std::string& relative) {
  std::size_t componentStart = 0;
  for (std::size_t pos = 0; pos < relative.size(); pos += CharLength(relative, pos)) {
    if (!IsPathSeparator(relative, pos)) continue;
    bool emptyComponent = pos == componentStart;
    componentStart = pos + 1;
    if (emptyComponent) continue;
    std::string path = CollapseBackslashes(folder + "\\" + relative.substr(0, pos));
    if (!FolderExists(path) && !CurrentFileSystem().MakeFolder(path)) {
      throw EngineError(FolderNotCreatedMessage(path));
    }
  }
}

void ShowFolderNotCreated(const std::string& folder) {
  MessageDlg(FolderNotCreatedMessage(folder), MessageType::Error, kButtonOk, kHelpFolderNotCreated);
}

// Shared by the message box and the exception of MakeFoldersOf, so both show the same text.
std::string FolderNotCreatedMessage(const std::string& folder) {
  return MessageText<MessageId::FolderNotCreated>(ShownPath(folder));
}

}  // namespace rbtk
