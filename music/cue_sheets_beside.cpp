#include "cue_sheets_beside.h"

#include <utf8proc.h>

#include <map>
#include <string>
#include <string_view>

#include "cp932_unicode.h"
#include "cue_sheet.h"

namespace rbtk {
namespace {

// Far beyond a sheet of 99 tracks with every command a ripper writes.
constexpr long long kLargestSheet = 256 * 1024;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(bytes.data() + at),
                                                     static_cast<utf8proc_ssize_t>(bytes.size() - at), &codePoint);
    if (length <= 0) return false;
    at += static_cast<std::size_t>(length);
  }
  return true;
}

// The sheet's text in UTF-8: as it is where it is UTF-8 (after a byte
// order mark), else read as Shift-JIS, as Japanese rippers write it.
std::string SheetText(std::string bytes) {
  if (bytes.compare(0, kUtf8Mark.size(), kUtf8Mark) == 0) bytes.erase(0, kUtf8Mark.size());
  if (IsUtf8(bytes)) return bytes;
  std::string utf8;
  AppendUtf8FromCp932(bytes, utf8);
  return utf8;
}

}  // namespace

void TakeCueSheets(const std::vector<NativePath>& sheets, MusicLibrary& library) {
  if (sheets.empty()) return;
  std::map<NativePath, AudioFile*> byPath;
  for (AudioFile& file : library.files) byPath.emplace(file.path, &file);
  FileSystem& files = CurrentFileSystem();
  for (const NativePath& path : sheets) {
    FileStamp stamp;
    std::string bytes;
    if (!files.StampAt(path, stamp) || stamp.size > kLargestSheet || !files.ReadIfPresentAt(path, bytes)) continue;
    const CueSheet sheet = ReadCueSheet(SheetText(std::move(bytes)));
    for (const CueFile& named : sheet.files) {
      const auto found = byPath.find(path.parent_path() / std::filesystem::u8path(named.name));
      if (found == byPath.end()) continue;
      AudioFile& file = *found->second;
      if (file.discId.empty() && !sheet.discId.empty()) {
        file.discId = sheet.discId;
        file.discIdTag = "CUE";
      }
      TakeImageTracks(sheet, named, file);
    }
  }
}

}  // namespace rbtk
