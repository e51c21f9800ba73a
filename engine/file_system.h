// The engine's only door to the operating system's files.
//
// Paths are engine paths: Shift-JIS text with "\" between components, on
// every platform. Each platform maps them to its native form (see
// platform/); a path that cannot be mapped makes the operation fail, it never
// reaches a different file. Operations report failure by their result and
// never throw; the callers decide what the user is told.
//
// One implementation per platform is installed at start. Tests that need a
// file system that refuses swap it with FileSystemOverride.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rbtk {

enum class PathKind { Missing, File, Folder };

// The user's own files, in the music library, are named by native paths:
// exactly as the platform lists them (bytes on POSIX, UTF-16 on Windows),
// never mapped from an engine path nor found in another letter case, so
// that a name that Shift-JIS cannot write is reached all the same.
using NativePath = std::filesystem::path;

// How far FileSystem::Replace takes the new content before it returns.
enum class Persistence {
  // In the file, where every program that reads it sees it. A crash of the
  // whole machine may lose it, never leave the file half-written.
  Written,
  // Also forced to the disk, together with the folder entry that names it:
  // it survives a crash of the machine.
  Forced,
};

// What tells whether a file has changed since it was last looked at: its
// size and the time of its last change, in the platform's finest unit.
struct FileStamp {
  long long size = -1;
  long long modified = 0;
};

inline bool operator==(const FileStamp& a, const FileStamp& b) {
  return a.size == b.size && a.modified == b.modified;
}
inline bool operator!=(const FileStamp& a, const FileStamp& b) { return !(a == b); }

// A file opened for reading at any offset (FileSystem::OpenAt). No read
// moves a position that another depends on.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // The file's size when it was opened.
  virtual long long Size() const = 0;
  // Reads up to `length` bytes from `offset` into `buffer` and returns how
  // many came: fewer at the file's end, none where the read failed.
  virtual std::size_t ReadAt(long long offset, char* buffer, std::size_t length) = 0;
};

// What became of a change to one of the user's own files.
enum class FileChange {
  Made,
  // Refused or failed: a read-only file, a full disk, a failed write. The
  // file is as it was, unless the call says otherwise.
  Failed,
  // Another program has the file open and lets no one else write it (a
  // player, on Windows). The file is as it was.
  InUse,
};

// The content of a new file, piece by piece: each call puts the next bytes
// into `piece` (which it may reuse), none at the end; false where they
// cannot be had.
using ContentSource = std::function<bool(std::string& piece)>;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // What is at `path`. Anything that cannot be examined counts as Missing.
  virtual PathKind Kind(const std::string& path) = 0;

  // OUT bytes: the whole content of the file. False when it cannot be read.
  virtual bool Read(const std::string& path, std::string& bytes) = 0;

  // OUT bytes: the whole content of the file, empty when nothing is at
  // `path` (Kind Missing). False when something is there that cannot be
  // read. This is Read and then Kind; a platform where finding a file costs
  // more than a lookup does both with one.
  virtual bool ReadIfPresent(const std::string& path, std::string& bytes);

  // Makes the file at `path` hold exactly `bytes`, as far as `persistence`
  // says, when this returns true. The file is never left half-written: the
  // bytes go to a temporary file in the same folder that then replaces the
  // original. Only where the folder refuses a new file but the file itself is
  // writable is it rewritten in place. A read-only file is refused.
  virtual bool Replace(const std::string& path, std::string_view bytes, Persistence persistence) = 0;

  // Makes a new file at `path` holding exactly `bytes`, as Replace does, but
  // only where nothing is at `path`: false when it makes none, and then
  // OUT existed says whether something was there (which is left as it was).
  // This is Kind and then Replace; a platform that can take a name only
  // while it is free does both in one step, so that it never replaces a
  // file that another program makes in between.
  virtual bool Create(const std::string& path, std::string_view bytes, Persistence persistence, bool& existed);

  // Creates the last level of `path`; its parent must exist.
  virtual bool MakeFolder(const std::string& path) = 0;

  // OUT native: the native path that the engine path `path` reaches (where
  // a name is found in another letter case, the spelling found). False when
  // it cannot be mapped.
  virtual bool NativePathOf(const std::string& path, NativePath& native) = 0;
  // ReadIfPresent and Replace for a native path.
  virtual bool ReadIfPresentAt(const NativePath& path, std::string& bytes) = 0;
  virtual bool ReplaceAt(const NativePath& path, std::string_view bytes, Persistence persistence) = 0;
  // Makes a new file at the native path `path` holding `bytes`, forced to
  // disk with the folder entry that names it, where nothing has the name:
  // false where it makes none, and then a file that had the name is as it
  // was. Unlike Create, the file is written under its own name, so that a
  // machine that stops midway may leave it with part of its bytes: its
  // reader must tell a whole one from a cut one. This is StampAt, then
  // ReplaceAt; a platform that can take a name only while it is free
  // writes the file there directly, which costs one flush to disk less.
  virtual bool CreateForcedAt(const NativePath& path, std::string_view bytes);
  // OUT stamp: that of the file (not a folder) at the native path `path`.
  // False when none is there or it cannot be examined.
  virtual bool StampAt(const NativePath& path, FileStamp& stamp) = 0;
  // The user's own files (audio files), which stay the same files when they
  // change: a symbolic link stays the link, and the file it leads to is the
  // one read and changed.
  //
  // Opens the file at `path` for reading; null where it cannot be opened.
  // Others may go on reading and writing it meanwhile.
  virtual std::unique_ptr<FileReader> OpenAt(const NativePath& path) = 0;
  // Writes `bytes` over the file's own at `offset`, in one write, and
  // forces them to disk; the file keeps its size, its links, its owner and
  // its attributes. Only a region within the file is written. Where it
  // fails after the write began, the region may hold any mix of old and new
  // bytes: a caller keeps the old ones to put back.
  virtual FileChange OverwriteAt(const NativePath& path, long long offset, std::string_view bytes) = 0;
  // Replaces the content of the file with what `source` gives, through a
  // new file forced to disk before it takes the name, never rewritten in
  // place: whatever fails, and whenever the machine stops, the file is as it
  // was or holds the whole new content.
  // The new file is given what the old one had besides its content: owner,
  // group, mode and extended attributes (POSIX ACLs among them) on POSIX;
  // attributes, access control list, creation time and alternate data
  // streams on Windows, where the owner is the user who writes it, as with
  // any program's save. Where one of them cannot be given, the file is left
  // as it was. A second hard link keeps the old content.
  virtual FileChange ReplaceWithAt(const NativePath& path, const ContentSource& source) = 0;

  // Removes the file (not a folder) at the native path `path`. False when
  // it cannot be removed; a read-only file is refused. Not within a run that
  // remembers names (RememberedNames), which would not forget the file.
  virtual bool RemoveAt(const NativePath& path) = 0;

  // Where the platform must search for a name (one that may exist in
  // another letter case), it may, while remembering, keep what it found
  // and answer later searches from that, kept current with the files and
  // folders made through this object, so that a run costs each folder one
  // reading. A file that another program adds meanwhile in another letter
  // case may then go unseen. Turned off, it forgets. See RememberedNames.
  virtual void RememberNames(bool remember) { (void)remember; }
};

// The installed implementation: the platform's own unless overridden.
FileSystem& CurrentFileSystem();

// Installs `replacement` for the lifetime of this object.
class FileSystemOverride {
 public:
  explicit FileSystemOverride(FileSystem& replacement);
  ~FileSystemOverride();
  FileSystemOverride(const FileSystemOverride&) = delete;
  FileSystemOverride& operator=(const FileSystemOverride&) = delete;

 private:
  FileSystem* previous_;
};

// The installed file system remembers names (FileSystem::RememberNames)
// for the lifetime of this object: one generation run, during which no
// other program is expected to rename files in the folders it touches.
class RememberedNames {
 public:
  RememberedNames() : fileSystem_(CurrentFileSystem()) { fileSystem_.RememberNames(true); }
  ~RememberedNames() { fileSystem_.RememberNames(false); }
  RememberedNames(const RememberedNames&) = delete;
  RememberedNames& operator=(const RememberedNames&) = delete;

 private:
  FileSystem& fileSystem_;
};

// The platform's own implementation (platform/*.cpp).
FileSystem& NativeFileSystem();

// `path` as the users of this platform write it, for the messages that name
// it: the engine path itself on Windows; elsewhere with "/" for each "\"
// (whole characters), as the user wrote it.
std::string ShownPath(const std::string& path);
// A native path in Shift-JIS, for the messages that name it: a character
// that Shift-JIS cannot write is shown as "?".
std::string ShownNativePath(const NativePath& path);

// True when a file (not a folder) exists at `path`.
bool FileExists(const std::string& path);
// True when the path exists and is a folder.
bool FolderExists(const std::string& path);

}  // namespace rbtk
