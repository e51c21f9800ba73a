// Preloaded into rbtk-generate and the file-system tests (LD_PRELOAD), to
// make the real file functions fail the way a full disk, a locked folder and
// a system without unnamed files do, to end the process where a kill could,
// and to check which files are forced to disk, and that they are before they
// replace others. Only the files whose path holds a chosen text are touched;
// everything else passes straight through. Set by environment variables:
//
//   RBTK_FULL_DISK=text        files whose path holds `text` are on a full disk:
//   RBTK_FULL_FROM=k           from the k-th time such a file is (re)written
//                              from its start (default 1), a write or
//                              posix_fallocate that would grow the file fails
//                              with ENOSPC once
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
//   RBTK_REQUIRE_SYNC=text     rename (and renameat2) fails with EIO when the file being renamed
//                              to a path holding `text` was written and not
//                              forced to disk (fsync) since
//   RBTK_SYNC_LOG=file         every file or folder forced to disk (fsync)
//                              adds its path as a line to `file`
//   RBTK_EXIT_IN=text          the process ends with _exit(99), as a killed one
//   RBTK_EXIT_AT=k             does, at the k-th write, link (linkat) or
//                              rename (and renameat2) of a file whose path
//                              holds `text`, in its stead; a write first
//                              writes half of its bytes
//
// The engine calls these functions directly, so interposing them is enough;
// the tests choose texts that only the engine's own files carry. An unnamed
// file's path is its folder's, then "/#" and its inode number.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

std::string PathOf(int fd) {
  char link[64];
  char target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t length = readlink(link, target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

bool OnFullDisk(const std::string& path) {
  const char* text = Setting("RBTK_FULL_DISK");
  return text && path.find(text) != std::string::npos;
}

std::set<int> rewriting;     // files on the full disk being written from their start
long long rewrites = 0;      // how many such writes began
long long added = 0;         // bytes added to them since the disk filled
std::set<std::string> unsynced;

// How many of `wanted` bytes, starting at `offset`, fit on the disk.
std::size_t Room(int fd, off_t offset, std::size_t wanted) {
  std::string path = PathOf(fd);
  if (!OnFullDisk(path)) return wanted;
  if (offset == 0 && rewriting.insert(fd).second) ++rewrites;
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

long long changes = 0;  // writes, links and renames of files whose path holds RBTK_EXIT_IN's text

// RBTK_EXIT_IN and RBTK_EXIT_AT: counts a change to the file at `path`, and
// says whether the process ends at it.
bool EndsAt(const std::string& path) {
  const char* text = Setting("RBTK_EXIT_IN");
  const char* at = Setting("RBTK_EXIT_AT");
  return text && at && path.find(text) != std::string::npos && ++changes == std::atoll(at);
}

constexpr int kEnded = 99;

bool MakesFile(int flags) { return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE; }

// RBTK_NO_NEW_FILE and RBTK_NO_UNNAMED: sets errno when open() must refuse.
bool RefusesNewFile(const char* path, int flags) {
  if ((flags & O_TMPFILE) == O_TMPFILE && Setting("RBTK_NO_UNNAMED")) {
    errno = EOPNOTSUPP;
    return true;
  }
  const char* text = Setting("RBTK_NO_NEW_FILE");
  if (!text || !MakesFile(flags) || !std::strstr(path, text)) return false;
  errno = EACCES;
  return true;
}

// RBTK_REQUIRE_SYNC: sets errno when renaming `from` to `to` must fail.
bool Unsynced(const char* from, const char* to) {
  const char* text = Setting("RBTK_REQUIRE_SYNC");
  char resolved[4096];
  if (!text || !std::strstr(to, text) || !realpath(from, resolved) || !unsynced.count(resolved)) return false;
  errno = EIO;
  return true;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, std::size_t count) {
  static auto real = Next<ssize_t (*)(int, const void*, std::size_t)>("write");
  if (fd > 2 && EndsAt(PathOf(fd))) {
    real(fd, buffer, count / 2);
    _exit(kEnded);
  }
  if (fd > 2) {
    std::size_t room = Room(fd, lseek(fd, 0, SEEK_CUR), count);
    if (room == 0 && count > 0) {
      errno = ENOSPC;
      return -1;
    }
    count = room;
    if (Setting("RBTK_REQUIRE_SYNC")) unsynced.insert(PathOf(fd));
  }
  return real(fd, buffer, count);
}

int posix_fallocate(int fd, off_t offset, off_t length) {
  static auto real = Next<int (*)(int, off_t, off_t)>("posix_fallocate");
  if (Room(fd, offset, static_cast<std::size_t>(length)) < static_cast<std::size_t>(length)) return ENOSPC;
  return real(fd, offset, length);
}

int fsync(int fd) {
  static auto real = Next<int (*)(int)>("fsync");
  int result = real(fd);
  if (result != 0) return result;
  std::string path = PathOf(fd);
  unsynced.erase(path);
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
  return RefusesNewFile(path, flags) ? -1 : real(path, flags, mode);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  static auto real = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
  if (EndsAt(to)) _exit(kEnded);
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
  if (EndsAt(to)) _exit(kEnded);
  return Unsynced(from, to) ? -1 : real(fromFolder, from, toFolder, to, flags);
}

}  // extern "C"
