// rbtk-read-floor: the least that any scan of a music library can read, as
// the measure against which the program's scan and match is compared:
//
//   rbtk-read-floor FOLDER
//
// walks FOLDER and all its subfolders, opens every file (the benchmark's
// library holds audio files only) and reads its first and last 64 KiB with
// plain reads, each byte once: the whole of a file of 128 KiB or less. Then
// it prints how many files it read and how many bytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "walk_files.h"

namespace {

using rbtk::bench::Fail;
using rbtk::bench::Tally;

constexpr off_t kEnd = 64 * 1024;  // read at each end of a file

// Reads from `fd` until `size` bytes came or the file ended.
void ReadUpTo(int fd, off_t size, const std::string& path, Tally& tally) {
  static char buffer[kEnd];
  while (size > 0) {
    const ssize_t got = read(fd, buffer, static_cast<std::size_t>(size));
    if (got < 0) Fail(path);
    if (got == 0) return;
    tally.bytes += got;
    size -= got;
  }
}

void ReadEnds(const std::string& path, Tally& tally) {
  const int fd = open(path.c_str(), O_RDONLY);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0) Fail(path);
  ReadUpTo(fd, kEnd, path, tally);
  const off_t last = info.st_size - kEnd;
  if (last > kEnd && lseek(fd, last, SEEK_SET) != last) Fail(path);
  ReadUpTo(fd, kEnd, path, tally);
  close(fd);
  ++tally.files;
}

}  // namespace

int main(int argc, char** argv) { return rbtk::bench::FloorMain(argc, argv, "rbtk-read-floor", ReadEnds); }
