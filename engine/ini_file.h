// Section-and-key access to an INI file with the meaning that
// GetPrivateProfileString and WritePrivateProfileString give it, on raw
// Shift-JIS bytes (see ini_line.h for how lines read and ini_document.h for
// where writes go). It serves the players' lyric files and CD-Words' own
// CDWords.ini, a file of another program: lines this object does not write
// stay byte for byte as they are.
//
// When the disk is touched:
//  - The constructor reads the file (a missing or unreadable one reads as
//    empty). Reads answer from that content with this object's writes
//    applied; UpdateFile reads the file again.
//  - Writes change only the copy in memory, so writing a file key by key
//    costs each key, not the file's size. They reach the disk at UpdateFile
//    and when the object is destroyed.
//  - Writing to disk first reads the file. When another program changed it
//    since this object last read or wrote it, the writes made since the last
//    UpdateFile are applied again, in order, on top of the new content, so
//    the other program's changes stay. The file is then replaced whole
//    through a temporary file (FileSystem::Replace), never left half-written,
//    and not touched at all when nothing in it would change. A file that was
//    missing (or empty) when last read is instead made only where it is
//    still missing (FileSystem::Create), which needs no second read; where
//    another program made it meanwhile, it is read and merged as above.
//  - "On disk" means in the file, where every other program reading it sees
//    it, as the profile functions leave it when they empty their cache into
//    the file. Only a file opened with Persistence::Forced is also forced to
//    the device (CD-Words' settings file, which holds entries that are not
//    ours and must survive a crash of the machine).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"
#include "ini_document.h"

namespace rbtk {

class IniFile {
 public:
  // `path` is an engine path.
  explicit IniFile(std::string path, Persistence persistence = Persistence::Written);
  // Writes what UpdateFile would, but swallows failure: a destructor that runs
  // while an error propagates must not throw. Callers that need to know
  // whether the writes reached the disk call UpdateFile first.
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::string& Path() const { return path_; }

  // The value of `key` in `section`, or `defaultValue` (as given) when there
  // is no such key.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;

  // The keys ("name=value" lines) of `section` in file order; empty when the
  // section is missing or holds none.
  std::vector<std::string> ReadSectionKeys(const std::string& section) const;

  // Sets `key` in `section` to `value`, creating section and key as needed.
  // The value is written as it stands; an empty key is the line "=value".
  // Throws EngineError with CannotWriteMessage, changing nothing, for names
  // and values the file could not give back (see IniDocument::Set).
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  // Puts every write made so far on disk and takes in changes that other
  // programs made to the file. Throws EngineError with CannotWriteMessage
  // when the file cannot be written, or cannot be read to merge with; the
  // writes then stay pending.
  void UpdateFile();

 private:
  std::string path_;
  Persistence persistence_;
  std::string lastBytes_;  // the file as this object last read or wrote it
  // lastBytes_ with the writes since the last UpdateFile applied, which it
  // remembers (IniDocument::HasWrites).
  IniDocument document_;
};

// Puts `file`, if there is one, on disk (UpdateFile) and releases it. When
// that throws, the file stays held and its writes pending.
void UpdateAndRelease(std::unique_ptr<IniFile>& file);

}  // namespace rbtk
