// The file system on Linux and other POSIX systems.
//
// Engine paths are Shift-JIS with "\" between components; native paths are
// UTF-8 with "/". Names are found without regard to ASCII letter case, as
// Windows finds them (posix_names.h), reading each folder once in a run.
//
// This file holds, in order:
//   * Reading: a whole file in as few reads and copies as its size allows.
//   * New content beside its file: written whole into a file of its own in
//     the same folder, unnamed or under a temporary name, which then takes
//     the file's name (the routes below).
//   * Rewriting in place, the one route left where a folder takes no new file.
//   The user's own files take routes of their own (posix_user_files.cpp).
//   * The seam: PosixFileSystem, which maps each path and chooses the route,
//     and ShownPath.
//
// The routes of new content to its name, in the order they are tried
// (Create takes 1 and 3 only, and where the name is taken leaves it as it
// is and says so):
//
//   1  Unnamed file, linked. Content that is not forced, in a folder that
//      makes unnamed files (O_TMPFILE), on a kernel that names them (linkat).
//      It takes the name only while the name is free. A new file costs one
//      entry in its folder, where a temporary name costs two and a rename,
//      dearer in a folder of thousands of files; and a run that stops leaves
//      no temporary file behind.
//   2  Unnamed file, renamed over. As 1, where a file has the name: the
//      unnamed file is linked to a temporary name, then renamed over it.
//   3  Named temporary file. Forced content, and all content where no
//      unnamed file is to be had. It takes a free name with RENAME_NOREPLACE
//      (a look, then a rename, on a file system without it), else it is
//      renamed over the file that has the name.
//   4  In place. The folder takes no new file, and a writable file has the
//      name. The room for the new content is claimed before a byte of the
//      old is overwritten, and the file is cut to size after.
//
//   what each route promises               1     2     3        4
//   whole before it has the name           yes   yes   yes      no; a full disk
//                                                               leaves the old whole
//   forced to disk, where asked            -     -     file,    file
//                                                      folder
//   a replaced file's mode kept            -     yes   yes      yes
//   a read-only file or a folder refused   -     yes   yes      yes
//
// Content is forced rarely, once per data file, and to a file that is
// nearly always there: an unnamed file would save it nothing. It looks
// before it is written, so that the mode it keeps is forced with it; other
// content looks only when it finds the name taken, so that a new file, the
// usual case, costs no more calls than writing it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include "../cp932_unicode.h"
#include "../file_system.h"
#include "../sjis_text.h"
#include "posix_file_steps.h"
#include "posix_names.h"
#include "posix_text.h"
#include "posix_user_files.h"

namespace rbtk {
namespace {

// ---- Reading -----------------------------------------------------------------

// read(), again when a signal interrupts it.
ssize_t ReadSome(int fd, char* into, std::size_t size) {
  ssize_t got;
  do {
    got = read(fd, into, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

// Appends the rest of the file `fd` to `bytes`.
bool ReadRest(int fd, std::string& bytes) {
  struct stat info;
  if (fstat(fd, &info) == 0 && static_cast<std::size_t>(info.st_size) >= bytes.size()) {
    bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);  // room to see the end
  }
  for (;;) {
    std::size_t size = bytes.size();
    bytes.resize(bytes.capacity() > size ? bytes.capacity() : size + 65536);
    ssize_t got = ReadSome(fd, &bytes[size], bytes.size() - size);
    bytes.resize(size + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got <= 0) return got == 0;
  }
}

// A file that fits the buffer (most do) is copied out of it once. A longer
// one is read on straight into a string of the size the file has, so that
// the data file is neither copied again nor grown step by step. On failure
// errno says why.
bool ReadNative(const std::string& native, std::string& bytes) {
  int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  char buffer[65536];
  for (int round = 0; round < 2; ++round) {
    ssize_t got = ReadSome(fd, buffer, sizeof buffer);
    if (got <= 0) {
      close(fd);
      return got == 0;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  bool complete = ReadRest(fd, bytes);
  close(fd);
  return complete;
}

// ---- New content beside its file ---------------------------------------------

// OUT mode: the mode of the file at `native`, nothing when none is there.
// False when something is there that may not be replaced: a folder or a
// read-only file.
bool ModeToKeep(const std::string& native, std::optional<mode_t>& mode) {
  struct stat info;
  mode.reset();
  if (stat(native.c_str(), &info) != 0) return true;
  if (S_ISDIR(info.st_mode) || (info.st_mode & S_IWUSR) == 0) return false;
  mode = info.st_mode & 07777;
  return true;
}

// New content in a file of its own in the folder of the file it is for:
// unnamed while `fd` is open and `temporary` empty, else at `temporary`.
// What is left of it when this ends is gone: a file that took its name has
// nothing left here.
struct NewFile {
  int fd = -1;
  std::string temporary;

  NewFile() = default;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    Close();
    if (!temporary.empty()) unlink(temporary.c_str());
  }

  // False when close() reports that the content did not all arrive.
  bool Close() {
    bool closed = fd < 0 || close(fd) == 0;
    fd = -1;
    return closed;
  }
};

// What became of new content on its way to its name.
enum class Outcome {
  Named,      // the new file has the name
  NameTaken,  // a file or folder has the name; the new file is complete
  Refused,    // the folder takes no new file
  Failed,     // it could not be written or named
};

// Route 1: `bytes` into an unnamed file in the folder of `native`, which
// then takes the name where it is free. OUT file: with NameTaken, the
// unnamed file, still open. Nothing when no unnamed file is to be had, and
// then OUT canLink false when the kernel names none at all.
std::optional<Outcome> LinkUnnamed(const std::string& native, std::string_view bytes, bool& canLink, NewFile& file) {
  file.fd = open(FolderOf(native).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (file.fd < 0) return std::nullopt;
  if (!WriteAll(file.fd, bytes)) return Outcome::Failed;
  if (linkat(file.fd, "", AT_FDCWD, native.c_str(), AT_EMPTY_PATH) != 0) {
    if (errno == EEXIST) return Outcome::NameTaken;
    // Kernels before 6.10 name an open file only for a process that may
    // read any folder.
    if (errno == ENOENT || errno == EPERM) canLink = false;
    file.Close();
    return std::nullopt;
  }
  if (!file.Close()) {
    unlink(native.c_str());
    return Outcome::Failed;
  }
  return Outcome::Named;
}

// Renames `temporary` to `native` only where nothing has that name: false,
// with OUT existed true, where something has.
bool TakeFreeName(const std::string& temporary, const std::string& native, bool& existed) {
  existed = false;
  if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, native.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    existed = errno == EEXIST;
    return false;
  }
  // A file system that cannot: a look, then the rename.
  struct stat info;
  existed = stat(native.c_str(), &info) == 0;
  return !existed && rename(temporary.c_str(), native.c_str()) == 0;
}

// Route 3: `bytes` into a new file at a temporary name beside `native`,
// forced to disk when `forced`, with `mode` when given (else the mode open()
// gives a new file), which then takes the name where it is free. OUT file:
// with NameTaken, the new file, complete and closed.
Outcome RenameTemporary(const std::string& native, std::string_view bytes, bool forced, std::optional<mode_t> mode,
                        NewFile& file) {
  auto createFile = [&file](const std::string& name) {
    file.fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return file.fd >= 0;
  };
  if (!MakeAtTemporaryName(native, createFile, file.temporary)) return Outcome::Refused;
  // Forced: on disk before it takes the name, so that after a crash the
  // name holds the old content or the new one, never an empty file.
  bool written = WriteAll(file.fd, bytes) && (!mode || fchmod(file.fd, *mode) == 0) && (!forced || fsync(file.fd) == 0);
  if (!file.Close() || !written) return Outcome::Failed;
  bool existed = false;
  if (!TakeFreeName(file.temporary, native, existed)) return existed ? Outcome::NameTaken : Outcome::Failed;
  file.temporary.clear();
  return Outcome::Named;
}

// Routes 2 and 3 where the name is taken: the complete new file takes the
// place of what has the name `native`, keeping its mode. A folder or a
// read-only file refuses. Only a name can be renamed over another, so an
// unnamed file is given a temporary one first.
bool ReplaceTaken(NewFile& file, const std::string& native) {
  std::optional<mode_t> mode;
  if (!ModeToKeep(native, mode)) return false;
  auto linkFile = [&file](const std::string& name) {
    return linkat(file.fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
  };
  if (file.fd >= 0 && !(MakeAtTemporaryName(native, linkFile, file.temporary) && file.Close())) return false;
  if ((mode && chmod(file.temporary.c_str(), *mode) != 0) || rename(file.temporary.c_str(), native.c_str()) != 0) {
    return false;
  }
  file.temporary.clear();
  return true;
}

// ---- Rewriting in place ------------------------------------------------------

// Route 4. The room for the new content is claimed before a byte of the old
// one is overwritten, and the file is cut to size only after it is written:
// a full disk leaves the old content whole.
bool RewriteInPlace(const std::string& native, std::string_view bytes, bool forced) {
  int fd = open(native.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  off_t size = static_cast<off_t>(bytes.size());
  bool written = (size == 0 || posix_fallocate(fd, 0, size) == 0) && WriteAll(fd, bytes) && ftruncate(fd, size) == 0 &&
                 (!forced || fsync(fd) == 0);
  return close(fd) == 0 && written;
}

// ---- The seam ----------------------------------------------------------------

// The UTF-8 form of an engine path as glibc's iconv "CP932" gives it, which
// is the engine's own conversion for every code but the single byte 80:
// iconv gives that none (the engine, as Windows, U+0080, which no other code
// gives).
bool NativeUtf8(std::string_view enginePath, std::string& utf8) {
  utf8.clear();
  return AppendUtf8FromCp932(enginePath, utf8) && utf8.find("\xC2\x80") == std::string::npos;
}

class PosixFileSystem final : public FileSystem {
 public:
  void RememberNames(bool remember) override { names_.Remember(remember); }

  PathKind Kind(const std::string& path) override {
    std::string native;
    struct stat info;
    if (!ToNativePath(path, native) || stat(native.c_str(), &info) != 0) return PathKind::Missing;
    return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::File;
  }

  bool Read(const std::string& path, std::string& bytes) override {
    std::string native;
    return ToNativePath(path, native) && ReadNative(native, bytes);
  }

  // Finding a new file's name may mean reading its folder: once here, not
  // once for Read and again for Kind.
  bool ReadIfPresent(const std::string& path, std::string& bytes) override {
    std::string native;
    if (ToNativePath(path, native)) return ReadNativeIfPresent(native, bytes);
    bytes.clear();
    return true;
  }

  bool Replace(const std::string& path, std::string_view bytes, Persistence persistence) override {
    std::string native;
    return ToNativePath(path, native) && ReplaceNative(native, bytes, persistence);
  }

  bool Create(const std::string& path, std::string_view bytes, Persistence persistence, bool& existed) override {
    existed = false;
    std::string native;
    if (!ToNativePath(path, native)) return false;
    bool forced = persistence != Persistence::Written;
    NewFile file;
    Outcome outcome = WriteNew(native, bytes, forced, std::nullopt, file);
    if (outcome == Outcome::Named) return Named(native, forced);
    struct stat info;
    existed = outcome == Outcome::NameTaken || (outcome == Outcome::Refused && stat(native.c_str(), &info) == 0);
    return false;
  }

  bool MakeFolder(const std::string& path) override {
    std::string native;
    if (!ToNativePath(path, native) || mkdir(native.c_str(), 0777) != 0) return false;
    names_.AddedFolder(native);
    return true;
  }

  bool NativePathOf(const std::string& path, NativePath& native) override {
    std::string mapped;
    if (!ToNativePath(path, mapped)) return false;
    native = mapped;
    return true;
  }

  bool ReadIfPresentAt(const NativePath& path, std::string& bytes) override {
    return ReadNativeIfPresent(path.native(), bytes);
  }

  bool ReplaceAt(const NativePath& path, std::string_view bytes, Persistence persistence) override {
    return !path.empty() && ReplaceNative(path.native(), bytes, persistence);
  }

  // The file that O_EXCL made is this call's own: it is taken back where
  // it could not be made whole.
  bool CreateForcedAt(const NativePath& path, std::string_view bytes) override {
    const int fd = path.empty() ? -1 : open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    if (close(fd) == 0 && written && SyncFolderOf(path.native())) return true;
    unlink(path.c_str());
    return false;
  }

  std::unique_ptr<FileReader> OpenAt(const NativePath& path) override { return OpenUserFile(path.native()); }

  FileChange OverwriteAt(const NativePath& path, long long offset, std::string_view bytes) override {
    return OverwriteUserFile(path.native(), offset, bytes);
  }

  FileChange ReplaceWithAt(const NativePath& path, const ContentSource& source) override {
    return ReplaceUserFile(path.native(), source);
  }

  // As Replace, a file without its owner's write permission is refused,
  // also where the folder would let it go.
  bool RemoveAt(const NativePath& path) override {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) != 0 &&
           unlink(path.c_str()) == 0;
  }

  bool StampAt(const NativePath& path, FileStamp& stamp) override {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    stamp.size = info.st_size;
    stamp.modified = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
  }

 private:
  bool ReadNativeIfPresent(const std::string& native, std::string& bytes) {
    if (ReadNative(native, bytes)) return true;
    bytes.clear();
    // A name that is not there needs no second look (as Kind: Missing).
    if (errno == ENOENT) return true;
    struct stat info;
    return stat(native.c_str(), &info) != 0;
  }

  bool ReplaceNative(const std::string& native, std::string_view bytes, Persistence persistence) {
    bool forced = persistence != Persistence::Written;
    // Forced content looks first, so that the mode it keeps is forced with it.
    std::optional<mode_t> mode;
    if (forced && !ModeToKeep(native, mode)) return false;
    NewFile file;
    Outcome outcome = WriteNew(native, bytes, forced, mode, file);
    if (outcome == Outcome::Refused) {
      return ModeToKeep(native, mode) && mode && RewriteInPlace(native, bytes, forced);
    }
    bool named = outcome == Outcome::Named || (outcome == Outcome::NameTaken && ReplaceTaken(file, native));
    return named && Named(native, forced);
  }

  bool ToNativePath(const std::string& enginePath, std::string& native) {
    if (enginePath.empty()) return false;
    std::string utf8;
    // Bytes 01 to 7F mean the same in both, and most paths hold no others:
    // those skip the converter.
    bool plain = std::all_of(enginePath.begin(), enginePath.end(),
                             [](char ch) { return ch != '\0' && (static_cast<unsigned char>(ch) & 0x80) == 0; });
    if (plain) {
      utf8 = enginePath;
    } else if (!NativeUtf8(enginePath, utf8)) {
      return false;
    }
    // After the conversion a 5C byte is always a backslash, never half of a character.
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    native = names_.Find(utf8);
    return true;
  }

  // Routes 1 and 3 up to a free name: `bytes` into a new file beside
  // `native`, which then takes the name where it is free. OUT file: with
  // NameTaken, the complete new file, for ReplaceTaken.
  Outcome WriteNew(const std::string& native, std::string_view bytes, bool forced, std::optional<mode_t> mode,
                   NewFile& file) {
    if (!forced && canLinkUnnamed_) {
      if (std::optional<Outcome> linked = LinkUnnamed(native, bytes, canLinkUnnamed_, file)) return *linked;
    }
    return RenameTemporary(native, bytes, forced, mode, file);
  }

  // The new file has the name `native`: the listings learn it, and forced
  // content has its folder forced to disk after it, so that the name stays
  // with the new file.
  bool Named(const std::string& native, bool forced) {
    names_.Added(native);
    return !forced || SyncFolderOf(native);
  }

  PosixNames names_;
  bool canLinkUnnamed_ = true;  // until the kernel refuses to name an unnamed file
};

}  // namespace

FileSystem& NativeFileSystem() {
  static PosixFileSystem fileSystem;
  return fileSystem;
}

std::string ShownPath(const std::string& path) { return ReplaceAllWhole(path, "\\", "/"); }

std::string ShownNativePath(const NativePath& path) {
  std::string shown;
  Recode("CP932", "UTF-8", path.native(), shown, '?');
  return shown;
}

}  // namespace rbtk
