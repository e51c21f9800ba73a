/*
 * Writes bytes out, forces folders to disk and picks temporary names, leaving a partly written
 * file to the caller.
 */
#include "posix_file_steps.h"

#include <fcntl.h>
#include <unistd.h>

#include <random>

namespace rbtk {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // Zero counts as failure too: retrying it could loop forever.
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string FolderOf(const std::string& native) {
  std::size_t slash = native.rfind('/');
  // "a/b" gives "a", "/b" gives "/", and "b" gives ".".
  return slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
}

bool SyncFolderOf(const std::string& native) {
  int fd = open(FolderOf(native).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = fsync(fd) == 0;
  // close() stands first so that it runs even when fsync() failed.
  return close(fd) == 0 && synced;
}

std::string TemporaryNameBeside(const std::string& native) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::minstd_rand next(std::random_device{}());
  std::string name = native + ".rbtk-";
  // sizeof counts the terminating null; less one, indexes run 0 to 61.
  for (int i = 0; i < 6; ++i) name += kLetters[next() % (sizeof kLetters - 1)];
  return name;
}

}  // namespace rbtk
