// Preloaded into rbtk-generate and the file-system tests (LD_PRELOAD), to
// make the real file functions fail the way a full disk, a locked folder and
// a system without unnamed files do, to end the process where a kill could,
// and to check which files are forced to disk, and that they are before they
// replace others. Only the files whose path holds a chosen text are touched;
// everything else passes straight through. Set by environment variables:
//
//   RBTK_FULL_DISK=text        files whose path holds `text` are on a full disk:
//   RBTK_FULL_FROM=k           from the k-th time such a file is (re)written
//                              from its start (default 1), a write, pwrite or
//                              posix_fallocate that would grow the file fails
//                              with ENOSPC once; a pwrite within the file's
//                              size takes no new room and never fails, as on a
//                              file system that overwrites a file's own blocks
//                              (ext4, XFS; not Btrfs)
//   RBTK_DISK_FREE=n           n more bytes (default 0) have been added to such
//                              files since the disk filled, in total
//   RBTK_NO_NEW_FILE=text      open fails with EACCES when it would create a file
//                              whose path holds `text`
//   RBTK_NO_UNNAMED=1          open fails with EOPNOTSUPP when asked for an
//                              unnamed file (O_TMPFILE), as on a file system
//                              without them; the program's new files then have
//                              names from the start
//   RBTK_NO_LINK_UNNAMED=1     linkat fails with ENOENT when asked to name an
//                              open file (AT_EMPTY_PATH), as kernels before
//                              6.10 do for a process that may not read every
//                              folder: unnamed files are made but never named
//   RBTK_REQUIRE_SYNC=text     rename (and renameat2) fails with EIO when the
//                              file being renamed to a path holding `text` was
//                              written and not forced to disk (fsync) since,
//                              also where it was written unnamed; and unlink
//                              (and unlinkat) of a path holding `text` fails
//                              with EIO while a file overwritten in place
//                              (pwrite) is not forced to disk: a record of
//                              old bytes must outlast the change it undoes
//   RBTK_SYNC_LOG=file         every file or folder forced to disk (fsync)
//                              adds its path as a line to `file`
//   RBTK_EXIT_IN=text          the process ends with _exit(99), as a killed one
//   RBTK_EXIT_AT=k             does, at the k-th call that changes a file whose
//                              path holds `text`, in its stead: open with
//                              O_CREAT, write, pwrite, ftruncate,
//                              fchmod, chmod, fchown, fsetxattr, link
//                              (linkat), rename (and renameat2) or unlink (and
//                              unlinkat); a write first writes half of its
//                              bytes, a pwrite the whole sectors (of 512
//                              bytes from the file's start) of its first half
//
// A `text` may be several, separated by "|": a path holds it when it holds
// any of them. The engine calls these functions directly, so interposing them
// is enough; the tests choose texts that only the engine's own files carry.
// An unnamed file's path is its folder's, then "/#" and its inode number; a
// link and a rename count by the new name.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace {

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Whether `path` holds the text of the variable `name`, or one of its texts.
bool Holds(const std::string& path, const char* name) {
  const char* texts = Setting(name);
  if (!texts) return false;
  for (std::string_view rest = texts;;) {
    const std::size_t bar = rest.find('|');
    const std::string_view text = rest.substr(0, bar);
    if (!text.empty() && path.find(text) != std::string::npos) return true;
    if (bar == std::string_view::npos) return false;
    rest.remove_prefix(bar + 1);
  }
}

std::string PathOf(int fd) {
  char link[64];
  char target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t length = readlink(link, target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

// `path` as given to a call that takes it beside the folder `folder`.
std::string PathAt(int folder, const char* path) {
  if (folder == AT_FDCWD || path[0] == '/') return path;
  return PathOf(folder) + "/" + path;
}

std::set<int> rewriting;     // files on the full disk being written from their start
long long rewrites = 0;      // how many such writes began
long long added = 0;         // bytes added to them since the disk filled

// How many of `wanted` bytes, starting at `offset`, fit on the disk. A write
// at the start of a file (`fromStart`) begins a rewrite of it.
std::size_t Room(int fd, off_t offset, std::size_t wanted, bool fromStart) {
  std::string path = PathOf(fd);
  if (!Holds(path, "RBTK_FULL_DISK")) return wanted;
  if (fromStart && offset == 0 && rewriting.insert(fd).second) ++rewrites;
  const char* from = Setting("RBTK_FULL_FROM");
  if (rewrites < (from ? std::atoll(from) : 1)) return wanted;
  struct stat info;
  if (fstat(fd, &info) != 0) return wanted;
  off_t end = offset + static_cast<off_t>(wanted);
  if (end <= info.st_size) return wanted;
  const char* freeText = Setting("RBTK_DISK_FREE");
  long long left = (freeText ? std::atoll(freeText) : 0) - added;
  long long growth = end - std::max(offset, info.st_size);
  if (growth <= left) {
    added += growth;
    return wanted;
  }
  added += std::max(left, 0LL);
  off_t fits = std::max(info.st_size, offset) + std::max(left, 0LL) - offset;
  return fits > 0 ? static_cast<std::size_t>(fits) : 0;
}

// RBTK_REQUIRE_SYNC: files by device and inode, so that a file written
// unnamed is known again by the name it is given.
using FileId = std::pair<dev_t, ino_t>;
std::set<FileId> unsynced;     // written and not forced since
std::set<FileId> overwritten;  // of those, the ones overwritten in place

bool IdOf(int fd, FileId& id) {
  struct stat info;
  if (fstat(fd, &info) != 0) return false;
  id = {info.st_dev, info.st_ino};
  return true;
}

// Notes that the file `fd` was written, `inPlace` by pwrite.
void Written(int fd, bool inPlace) {
  FileId id;
  if (!Setting("RBTK_REQUIRE_SYNC") || !IdOf(fd, id)) return;
  unsynced.insert(id);
  if (inPlace) overwritten.insert(id);
}

// Sets errno when renaming `from` to `to` must fail.
bool Unsynced(const char* from, const std::string& to) {
  struct stat info;
  if (!Holds(to, "RBTK_REQUIRE_SYNC") || stat(from, &info) != 0 || !unsynced.count({info.st_dev, info.st_ino})) {
    return false;
  }
  errno = EIO;
  return true;
}

// Sets errno when unlinking `path` must fail.
bool RemovedTooSoon(const std::string& path) {
  if (!Holds(path, "RBTK_REQUIRE_SYNC") || overwritten.empty()) return false;
  errno = EIO;
  return true;
}

long long changes = 0;  // calls that changed files whose path holds RBTK_EXIT_IN's text

// RBTK_EXIT_IN and RBTK_EXIT_AT: counts a change to the file at `path`, and
// says whether the process ends at it.
bool EndsAt(const std::string& path) {
  const char* at = Setting("RBTK_EXIT_AT");
  return at && Holds(path, "RBTK_EXIT_IN") && ++changes == std::atoll(at);
}

constexpr int kEnded = 99;

bool MakesFile(int flags) { return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE; }

// RBTK_NO_NEW_FILE and RBTK_NO_UNNAMED: sets errno when open() must refuse.
bool RefusesNewFile(const char* path, int flags) {
  if ((flags & O_TMPFILE) == O_TMPFILE && Setting("RBTK_NO_UNNAMED")) {
    errno = EOPNOTSUPP;
    return true;
  }
  if (!MakesFile(flags) || !Holds(path, "RBTK_NO_NEW_FILE")) return false;
  errno = EACCES;
  return true;
}

// write and pwrite: `count` bytes at `offset` of `fd`, or at its position
// where `offset` is negative.
template <typename Real>
ssize_t Write(Real real, int fd, const void* buffer, std::size_t count, off_t offset) {
  const bool inPlace = offset >= 0;
  if (fd <= 2) return real(fd, buffer, count, offset);
  if (EndsAt(PathOf(fd))) {
    // In place, a write stops at a sector's end: the kernel copies a write
    // into a file a page at a time, and a disk writes whole sectors.
    constexpr off_t kSector = 512;
    const std::size_t half = !inPlace ? count / 2
                                      : static_cast<std::size_t>(std::max<off_t>(
                                            (offset + static_cast<off_t>(count / 2)) / kSector * kSector - offset, 0));
    real(fd, buffer, half, offset);
    _exit(kEnded);
  }
  std::size_t room = Room(fd, inPlace ? offset : lseek(fd, 0, SEEK_CUR), count, !inPlace);
  if (room == 0 && count > 0) {
    errno = ENOSPC;
    return -1;
  }
  Written(fd, inPlace);
  return real(fd, buffer, room, offset);
}

// A change by the file `fd` that ends the process where RBTK_EXIT_AT says.
void Changing(int fd) {
  if (EndsAt(PathOf(fd))) _exit(kEnded);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, std::size_t count) {
  static auto real = Next<ssize_t (*)(int, const void*, std::size_t)>("write");
  auto written = [](int fd, const void* buffer, std::size_t count, off_t) { return real(fd, buffer, count); };
  return Write(written, fd, buffer, count, -1);
}

ssize_t pwrite(int fd, const void* buffer, std::size_t count, off_t offset) {
  static auto real = Next<ssize_t (*)(int, const void*, std::size_t, off_t)>("pwrite");
  return Write(real, fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, std::size_t count, off64_t offset) {
  static auto real = Next<ssize_t (*)(int, const void*, std::size_t, off64_t)>("pwrite64");
  return Write(real, fd, buffer, count, offset);
}

int posix_fallocate(int fd, off_t offset, off_t length) {
  static auto real = Next<int (*)(int, off_t, off_t)>("posix_fallocate");
  if (Room(fd, offset, static_cast<std::size_t>(length), true) < static_cast<std::size_t>(length)) return ENOSPC;
  return real(fd, offset, length);
}

int ftruncate(int fd, off_t length) {
  static auto real = Next<int (*)(int, off_t)>("ftruncate");
  Changing(fd);
  return real(fd, length);
}

int fchmod(int fd, mode_t mode) {
  static auto real = Next<int (*)(int, mode_t)>("fchmod");
  Changing(fd);
  return real(fd, mode);
}

int chmod(const char* path, mode_t mode) {
  static auto real = Next<int (*)(const char*, mode_t)>("chmod");
  if (EndsAt(path)) _exit(kEnded);
  return real(path, mode);
}

int fchown(int fd, uid_t owner, gid_t group) {
  static auto real = Next<int (*)(int, uid_t, gid_t)>("fchown");
  Changing(fd);
  return real(fd, owner, group);
}

int fsetxattr(int fd, const char* name, const void* value, std::size_t size, int flags) {
  static auto real = Next<int (*)(int, const char*, const void*, std::size_t, int)>("fsetxattr");
  Changing(fd);
  return real(fd, name, value, size, flags);
}

int fsync(int fd) {
  static auto real = Next<int (*)(int)>("fsync");
  int result = real(fd);
  if (result != 0) return result;
  std::string path = PathOf(fd);
  FileId id;
  if (IdOf(fd, id)) {
    unsynced.erase(id);
    overwritten.erase(id);
  }
  if (const char* log = Setting("RBTK_SYNC_LOG")) {
    if (FILE* out = std::fopen(log, "a")) {
      std::fprintf(out, "%s\n", path.c_str());
      std::fclose(out);
    }
  }
  return result;
}

int close(int fd) {
  static auto real = Next<int (*)(int)>("close");
  rewriting.erase(fd);
  return real(fd);
}

int open(const char* path, int flags, ...) {
  static auto real = Next<int (*)(const char*, int, ...)>("open");
  mode_t mode = 0;
  if (MakesFile(flags)) {
    va_list more;
    va_start(more, flags);
    mode = va_arg(more, mode_t);
    va_end(more);
  }
  if (RefusesNewFile(path, flags)) return -1;
  if ((flags & O_CREAT) && EndsAt(path)) _exit(kEnded);
  const int fd = real(path, flags, mode);
  // A new file is not the one that had its inode before.
  FileId id;
  if (fd >= 0 && MakesFile(flags) && IdOf(fd, id)) {
    unsynced.erase(id);
    overwritten.erase(id);
  }
  return fd;
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  static auto real = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
  if (EndsAt(PathAt(toFolder, to))) _exit(kEnded);
  if ((flags & AT_EMPTY_PATH) && Setting("RBTK_NO_LINK_UNNAMED")) {
    errno = ENOENT;
    return -1;
  }
  return real(fromFolder, from, toFolder, to, flags);
}

int rename(const char* from, const char* to) {
  static auto real = Next<int (*)(const char*, const char*)>("rename");
  if (EndsAt(to)) _exit(kEnded);
  return Unsynced(from, to) ? -1 : real(from, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
  static auto real = Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  const std::string target = PathAt(toFolder, to);
  if (EndsAt(target)) _exit(kEnded);
  return Unsynced(PathAt(fromFolder, from).c_str(), target) ? -1 : real(fromFolder, from, toFolder, to, flags);
}

int unlink(const char* path) {
  static auto real = Next<int (*)(const char*)>("unlink");
  if (EndsAt(path)) _exit(kEnded);
  return RemovedTooSoon(path) ? -1 : real(path);
}

int unlinkat(int folder, const char* path, int flags) {
  static auto real = Next<int (*)(int, const char*, int)>("unlinkat");
  const std::string target = PathAt(folder, path);
  if (EndsAt(target)) _exit(kEnded);
  return RemovedTooSoon(target) ? -1 : real(folder, path, flags);
}

}  // extern "C"
