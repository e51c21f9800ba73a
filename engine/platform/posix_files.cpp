// The file system on Linux and other POSIX systems.
//
// Engine paths are Shift-JIS with "\" separators; native paths are UTF-8 with
// "/". Names are found without regard to ASCII letter case (posix_names.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "../file_system.h"
#include "../sjis_text.h"
#include "posix_names.h"
#include "posix_text.h"

namespace rbtk {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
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
    bool mapped = ToNativePath(path, native);
    if (mapped && ReadNative(native, bytes)) return true;
    bytes.clear();
    // A name that is not there needs no second look (as Kind: Missing).
    if (!mapped || errno == ENOENT) return true;
    struct stat info;
    return stat(native.c_str(), &info) != 0;
  }

  // A file already at the name gives the new one its mode, and may refuse
  // to be replaced. Forced content asks before it is written, so that the
  // mode reaches the disk with it. Other content asks only when a file turns
  // out to be there: a new file, the usual case, then costs no more calls
  // than writing it.
  bool Replace(const std::string& path, std::string_view bytes, Persistence persistence) override {
    std::string native;
    if (!ToNativePath(path, native)) return false;
    bool forced = persistence == Persistence::Forced;
    if (!forced) {
      int fd = -1;
      switch (LinkNew(native, bytes, fd)) {
        case Unnamed::Linked: return true;
        case Unnamed::Failed: return false;
        case Unnamed::NameTaken: return ReplaceWithUnnamed(fd, native);
        case Unnamed::Unavailable: break;
      }
    }
    std::optional<mode_t> mode;
    if (forced && !ModeToKeep(native, mode)) return false;
    std::string temporary;
    bool refused = false;
    if (!WriteTemporary(native, bytes, forced, mode, temporary, refused)) {
      return refused && ModeToKeep(native, mode) && mode && RewriteInPlace(native, bytes, forced);
    }
    bool installed = forced ? rename(temporary.c_str(), native.c_str()) == 0 : Install(temporary, native);
    return Installed(installed, temporary, native, forced);
  }

  bool Create(const std::string& path, std::string_view bytes, Persistence persistence, bool& existed) override {
    existed = false;
    std::string native;
    if (!ToNativePath(path, native)) return false;
    bool forced = persistence == Persistence::Forced;
    if (!forced) {
      int fd = -1;
      switch (LinkNew(native, bytes, fd)) {
        case Unnamed::Linked: return true;
        case Unnamed::Failed: return false;
        case Unnamed::NameTaken:
          close(fd);
          existed = true;
          return false;
        case Unnamed::Unavailable: break;
      }
    }
    std::string temporary;
    bool refused = false;
    if (!WriteTemporary(native, bytes, forced, std::nullopt, temporary, refused)) {
      struct stat info;
      existed = refused && stat(native.c_str(), &info) == 0;
      return false;
    }
    return Installed(TakeFreeName(temporary, native, existed), temporary, native, forced);
  }

  bool MakeFolder(const std::string& path) override {
    std::string native;
    if (!ToNativePath(path, native) || mkdir(native.c_str(), 0777) != 0) return false;
    names_.AddedFolder(native);
    return true;
  }

 private:
  bool ToNativePath(const std::string& enginePath, std::string& native) {
    if (enginePath.empty()) return false;
    std::string utf8;
    // Bytes 01 to 7F mean the same in both, and most paths hold no others:
    // those skip the converter.
    bool plain = std::all_of(enginePath.begin(), enginePath.end(),
                             [](char ch) { return ch != '\0' && (static_cast<unsigned char>(ch) & 0x80) == 0; });
    if (plain) {
      utf8 = enginePath;
    } else if (!Recode("UTF-8", "CP932", enginePath, utf8)) {
      return false;
    }
    // After the conversion a 5C byte is always a backslash, never half of a character.
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    native = names_.Find(utf8);
    return true;
  }

  // A file that fits the buffer (most do) is copied out of it once. A
  // longer one is read on straight into a string of the size the file has,
  // so that the data file is neither copied again nor grown step by step.
  // On failure errno says why.
  static bool ReadNative(const std::string& native, std::string& bytes) {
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

  // Appends the rest of the file `fd` to `bytes`.
  static bool ReadRest(int fd, std::string& bytes) {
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

  // read(), again when a signal interrupts it.
  static ssize_t ReadSome(int fd, char* into, std::size_t size) {
    ssize_t got;
    do {
      got = read(fd, into, size);
    } while (got < 0 && errno == EINTR);
    return got;
  }

  // OUT mode: the mode of the file at `native`, nothing when none is there.
  // False when something is there that may not be replaced: a folder or a
  // read-only file.
  static bool ModeToKeep(const std::string& native, std::optional<mode_t>& mode) {
    struct stat info;
    mode.reset();
    if (stat(native.c_str(), &info) != 0) return true;
    if (S_ISDIR(info.st_mode) || (info.st_mode & S_IWUSR) == 0) return false;
    mode = info.st_mode & 07777;
    return true;
  }

  // A name for a temporary file beside `native`: the file's own, then
  // ".rbtk-" and six letters or digits.
  static std::string TemporaryName(const std::string& native) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::minstd_rand next(std::random_device{}());
    std::string temporary = native + ".rbtk-";
    for (int i = 0; i < 6; ++i) temporary += kLetters[next() % (sizeof kLetters - 1)];
    return temporary;
  }

  // OUT temporary: a new file beside `native` (TemporaryName) holding
  // `bytes`, complete and closed, forced to disk when `forced`, with `mode`
  // when given, else the mode open() gives a new file. False when it cannot
  // be made, OUT refused then telling whether the folder took no new file at
  // all; a file begun and not completed is gone again.
  static bool WriteTemporary(const std::string& native, std::string_view bytes, bool forced,
                             std::optional<mode_t> mode, std::string& temporary, bool& refused) {
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
      temporary = TemporaryName(native);
      fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno != EEXIST) break;
    }
    refused = fd < 0;
    if (refused) return false;
    // Forced: on disk before it takes the original's place, so that after a
    // crash the name holds the old content or the new one, never an empty
    // file; and the folder after it (Installed), so that the name stays with
    // the new one.
    bool written = WriteAll(fd, bytes) && (!mode || fchmod(fd, *mode) == 0) && (!forced || fsync(fd) == 0);
    written = close(fd) == 0 && written;
    if (!written) unlink(temporary.c_str());
    return written;
  }

  // What became of content written to an unnamed file (LinkNew).
  enum class Unnamed {
    Linked,       // it is the new file at the name
    NameTaken,    // a file or folder has the name; the unnamed file is complete
    Failed,       // it could not be written; nothing is left of it
    Unavailable,  // the system has no unnamed files, or cannot name them
  };

  // Unforced content is written to an unnamed file in the folder of `native`
  // (O_TMPFILE), which then takes the name only where nothing has it
  // (linkat). A new file so costs one entry in its folder, where a named
  // temporary file costs two and a rename; and a run that stops never
  // leaves a temporary file behind. OUT fd: with NameTaken, the unnamed file,
  // still open; else closed. With Unavailable nothing is left, and a named
  // temporary file is the way.
  Unnamed LinkNew(const std::string& native, std::string_view bytes, int& fd) {
    fd = -1;
    if (!canLinkUnnamed_) return Unnamed::Unavailable;
    int file = open(FolderOf(native).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (file < 0) return Unnamed::Unavailable;
    if (!WriteAll(file, bytes)) {
      close(file);
      return Unnamed::Failed;
    }
    if (linkat(file, "", AT_FDCWD, native.c_str(), AT_EMPTY_PATH) != 0) {
      if (errno == EEXIST) {
        fd = file;
        return Unnamed::NameTaken;
      }
      // Kernels before 6.10 name an open file only for a process that may
      // read any folder.
      if (errno == ENOENT || errno == EPERM) canLinkUnnamed_ = false;
      close(file);
      return Unnamed::Unavailable;
    }
    if (close(file) != 0) {
      unlink(native.c_str());
      return Unnamed::Failed;
    }
    names_.Added(native);
    return Unnamed::Linked;
  }

  // Puts the complete unnamed file `fd` (LinkNew: NameTaken) in the place of
  // what has the name `native`, as a named temporary file would be (Install),
  // and closes it.
  bool ReplaceWithUnnamed(int fd, const std::string& native) {
    std::string temporary;
    bool linked = LinkTemporary(fd, native, temporary);
    bool closed = close(fd) == 0;
    return linked && Installed(closed && Install(temporary, native), temporary, native, false);
  }

  // Gives the unnamed file `fd` a temporary name beside `native`.
  static bool LinkTemporary(int fd, const std::string& native, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      temporary = TemporaryName(native);
      if (linkat(fd, "", AT_FDCWD, temporary.c_str(), AT_EMPTY_PATH) == 0) return true;
      if (errno != EEXIST) return false;
    }
    return false;
  }

  // What became of a complete temporary file: when `installed` it has the
  // name `native` (whose folder is then forced to disk when `forced`),
  // else it is gone.
  bool Installed(bool installed, const std::string& temporary, const std::string& native, bool forced) {
    if (!installed) {
      unlink(temporary.c_str());
      return false;
    }
    names_.Added(native);
    return !forced || SyncFolderOf(native);
  }

  // Renames `temporary` to `native` only where no file has that name: false,
  // with OUT existed true, where one has.
  static bool TakeFreeName(const std::string& temporary, const std::string& native, bool& existed) {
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

  // Gives the complete temporary file the name of `native`. Where no file
  // has it, the name is taken without a look, and the new file keeps the
  // mode it was made with. Where one has it, the rules for replacing a file
  // apply.
  static bool Install(const std::string& temporary, const std::string& native) {
    bool existed = false;
    if (TakeFreeName(temporary, native, existed)) return true;
    std::optional<mode_t> mode;
    return existed && ModeToKeep(native, mode) && (!mode || chmod(temporary.c_str(), *mode) == 0) &&
           rename(temporary.c_str(), native.c_str()) == 0;
  }

  // The room for the new content is claimed before a byte of the old one is
  // overwritten, and the file is cut to size only after it is written: a
  // full disk leaves the old content whole.
  static bool RewriteInPlace(const std::string& native, std::string_view bytes, bool forced) {
    int fd = open(native.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    off_t size = static_cast<off_t>(bytes.size());
    bool written = (size == 0 || posix_fallocate(fd, 0, size) == 0) && WriteAll(fd, bytes) &&
                   ftruncate(fd, size) == 0 && (!forced || fsync(fd) == 0);
    return close(fd) == 0 && written;
  }

  // Forces the folder that holds `native` to disk, with the names in it.
  static bool SyncFolderOf(const std::string& native) {
    int fd = open(FolderOf(native).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
  }

  static std::string FolderOf(const std::string& native) {
    std::size_t slash = native.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
  }

  PosixNames names_;
  bool canLinkUnnamed_ = true;  // until linkat refuses an unnamed file
};

}  // namespace

FileSystem& NativeFileSystem() {
  static PosixFileSystem fileSystem;
  return fileSystem;
}

std::string ShownPath(const std::string& path) { return ReplaceAllWhole(path, "\\", "/"); }

}  // namespace rbtk
