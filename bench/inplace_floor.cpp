// rbtk-inplace-floor: the least that writing the lyrics tags of a music
// library can cost where every tag fits the room of the old one, as the
// measure against which rbtk-generate --lrc-tags is compared there:
//
//   rbtk-inplace-floor REGIONS
//
// REGIONS lists, a line each, "TARGET<TAB>OFFSET<TAB>LENGTH<TAB>SOURCE": the
// benchmark gives it each audio file as it was (TARGET, a fresh copy) with
// the region in which the program's run changed it, and the file as the run
// left it (SOURCE). It writes each region's new bytes over the old ones in
// one write and forces the file to disk, as the program writes a tag in
// place, without the program's record of the old bytes. Then it prints how
// many files it wrote and how many bytes.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "walk_files.h"

namespace {

using rbtk::bench::Fail;
using rbtk::bench::Tally;

std::string ReadRegion(const std::string& path, off_t offset, std::size_t length) {
  const int fd = open(path.c_str(), O_RDONLY);
  std::string bytes(length, '\0');
  if (fd < 0 || pread(fd, &bytes[0], length, offset) != static_cast<ssize_t>(length)) Fail(path);
  close(fd);
  return bytes;
}

void WriteRegion(const std::string& path, off_t offset, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY);
  if (fd < 0 || pwrite(fd, bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size()) ||
      fsync(fd) != 0 || close(fd) != 0) {
    Fail(path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rbtk-inplace-floor REGIONS\n");
    return 2;
  }
  std::ifstream regions(argv[1]);
  if (!regions) Fail(argv[1]);
  Tally tally;
  for (std::string line; std::getline(regions, line);) {
    std::istringstream fields(line);
    std::string target;
    std::string offset;
    std::string length;
    std::string source;
    if (!std::getline(fields, target, '\t') || !std::getline(fields, offset, '\t') ||
        !std::getline(fields, length, '\t') || !std::getline(fields, source)) {
      Fail(argv[1]);
    }
    const std::string bytes = ReadRegion(source, std::stoll(offset), std::stoull(length));
    WriteRegion(target, std::stoll(offset), bytes);
    ++tally.files;
    tally.bytes += static_cast<long long>(bytes.size());
  }
  std::printf("%lld files, %lld bytes\n", tally.files, tally.bytes);
  return 0;
}
