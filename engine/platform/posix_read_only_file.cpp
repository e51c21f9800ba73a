/*
 * Opens a file once, notes its size at that moment, and reads at given offsets with pread, which
 * leaves the descriptor's own position alone.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "../read_only_file.h"

namespace rbtk {

ReadOnlyFile::ReadOnlyFile(const NativePath& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat status;
  if (fstat(fd, &status) != 0) {
    close(fd);
    return;
  }
  handle_ = fd;
  size_ = status.st_size;
}

ReadOnlyFile::~ReadOnlyFile() {
  if (IsOpen()) close(static_cast<int>(handle_));
}

std::size_t ReadOnlyFile::ReadAt(long long offset, char* buffer, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t got = pread(static_cast<int>(handle_), buffer + done, length - done, offset + done);
    if (got < 0 && errno == EINTR) continue;
    // An error gives 0 even after some bytes arrived; a short count above 0 means the file ended
    // first.
    if (got < 0) return 0;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace rbtk
