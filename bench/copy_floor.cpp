// rbtk-copy-floor: the least that writing the lyrics tags of a music library
// can cost where every file is written anew, as the measure against which
// rbtk-generate --lrc-tags is compared:
//
//   rbtk-copy-floor FOLDER
//
// replaces every file below FOLDER (the benchmark gives it the audio files
// whose tags rbtk-generate wrote, as it wrote them, so that it writes the
// same bytes) by a copy of itself, as the program replaces an audio file:
// read whole, written in one write into a new file in the same folder,
// forced to disk, renamed over the file, and the folder forced to disk after
// it, so that the name stays with the new file. Then it prints how many files
// it copied and how many bytes it wrote.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "walk_files.h"

namespace {

using rbtk::bench::Fail;
using rbtk::bench::Tally;

std::string ReadWhole(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0) Fail(path);
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t got = read(fd, &bytes[done], bytes.size() - done);
    if (got <= 0) Fail(path);
    done += static_cast<std::size_t>(got);
  }
  close(fd);
  return bytes;
}

void Copy(const std::string& path, Tally& tally) {
  const std::string bytes = ReadWhole(path);
  const std::string copy = path + ".copy";
  const int fd = open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || fsync(fd) != 0 ||
      close(fd) != 0 || rename(copy.c_str(), path.c_str()) != 0) {
    Fail(copy);
  }
  const std::string folder = path.substr(0, path.rfind('/'));  // every path of the walk has one
  const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (folderFd < 0 || fsync(folderFd) != 0 || close(folderFd) != 0) Fail(folder);
  ++tally.files;
  tally.bytes += static_cast<long long>(bytes.size());
}

}  // namespace

int main(int argc, char** argv) { return rbtk::bench::FloorMain(argc, argv, "rbtk-copy-floor", Copy); }
