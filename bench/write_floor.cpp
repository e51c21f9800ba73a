// rbtk-write-floor: the least any generator can do for a collection, as the
// measure against which rbtk-generate is compared:
//
//   rbtk-write-floor --pack OUTPUT PACK
//   rbtk-write-floor [--fsync] PACK TARGET INPUT...
//
// The first form, untimed, takes the tree OUTPUT (what rbtk-generate
// produced) into the one file PACK. The second is the floor, which the
// benchmark times as a whole process, as it times rbtk-generate: it maps
// PACK into memory, which costs a few page faults and no reading (PACK is in
// the page cache), reads every INPUT file (folders: every file below them)
// and writes the tree again under TARGET, which must not exist yet: each
// folder made, each file created and written in one sequential write, in the
// order the tree lists them. With --fsync each file is also forced to disk
// before it is closed: the difference between the two floors is what forcing
// every file would cost.
//
// PACK holds one line per entry of the tree, each folder before its
// contents: "- PATH" for a folder, "SIZE PATH" for a file; then an empty
// line; then the files' bytes, one after the other in the same order.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& path) {
  std::perror(path.c_str());
  std::exit(1);
}

std::string ReadFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) Fail(path);
  std::string bytes;
  char buffer[65536];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(got));
  if (got < 0) Fail(path);
  close(fd);
  return bytes;
}

// Calls `visit(relative path, is folder)` for everything below `root`,
// each folder before its contents.
template <typename Visit>
void Walk(const std::string& root, const std::string& relative, Visit visit) {
  std::string folder = relative.empty() ? root : root + "/" + relative;
  DIR* dir = opendir(folder.c_str());
  if (!dir) Fail(folder);
  std::vector<std::pair<std::string, bool>> children;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = relative.empty() ? name : relative + "/" + name;
    struct stat info;
    if (stat((root + "/" + path).c_str(), &info) != 0) Fail(root + "/" + path);
    children.emplace_back(path, S_ISDIR(info.st_mode));
  }
  closedir(dir);
  for (const auto& [path, isFolder] : children) {
    visit(path, isFolder);
    if (isFolder) Walk(root, path, visit);
  }
}

// Makes the new file `path` with `bytes` in one write.
void WriteNewFile(const std::string& path, std::string_view bytes, bool force) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) Fail(path);
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) Fail(path);
  if (force && fsync(fd) != 0) Fail(path);
  if (close(fd) != 0) Fail(path);
}

void Pack(const std::string& output, const std::string& pack) {
  std::string index;
  std::string bytes;
  Walk(output, "", [&](const std::string& path, bool folder) {
    if (folder) {
      index += "- " + path + "\n";
      return;
    }
    std::string file = ReadFile(output + "/" + path);
    index += std::to_string(file.size()) + " " + path + "\n";
    bytes += file;
  });
  WriteNewFile(pack, index + "\n" + bytes, false);
}

// Returns the number of bytes read from the inputs.
std::size_t ReadInputs(const std::vector<std::string>& inputs) {
  std::size_t bytesRead = 0;
  for (const std::string& input : inputs) {
    struct stat info;
    if (stat(input.c_str(), &info) != 0) Fail(input);
    if (!S_ISDIR(info.st_mode)) {
      bytesRead += ReadFile(input).size();
      continue;
    }
    Walk(input, "", [&](const std::string& path, bool folder) {
      if (!folder) bytesRead += ReadFile(input + "/" + path).size();
    });
  }
  return bytesRead;
}

[[noreturn]] void BadPack(const std::string& pack) {
  std::fprintf(stderr, "%s: not made by rbtk-write-floor --pack\n", pack.c_str());
  std::exit(1);
}

void WriteFloor(const std::string& pack, const std::string& target, bool force) {
  int fd = open(pack.c_str(), O_RDONLY);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0) Fail(pack);
  void* map = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED) Fail(pack);
  close(fd);
  std::string_view rest(static_cast<const char*>(map), static_cast<std::size_t>(info.st_size));
  std::vector<std::string_view> index;
  for (;;) {
    std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) BadPack(pack);
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (line.empty()) break;
    index.push_back(line);
  }

  if (mkdir(target.c_str(), 0777) != 0) Fail(target);
  for (std::string_view line : index) {
    std::size_t space = line.find(' ');
    if (space == std::string_view::npos) BadPack(pack);
    std::string path = target + "/" + std::string(line.substr(space + 1));
    if (line[0] == '-') {
      if (mkdir(path.c_str(), 0777) != 0) Fail(path);
      continue;
    }
    std::size_t size = std::strtoull(line.data(), nullptr, 10);
    if (size > rest.size()) BadPack(pack);
    WriteNewFile(path, rest.substr(0, size), force);
    rest.remove_prefix(size);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--pack") {
    Pack(args[1], args[2]);
    return 0;
  }
  bool force = !args.empty() && args[0] == "--fsync";
  std::size_t first = force ? 1 : 0;
  if (args.size() < first + 3) {
    std::fprintf(stderr,
                 "usage: rbtk-write-floor --pack OUTPUT PACK\n"
                 "       rbtk-write-floor [--fsync] PACK TARGET INPUT...\n");
    return 2;
  }
  std::vector<std::string> inputs(args.begin() + first + 2, args.end());
  std::size_t bytesRead = ReadInputs(inputs);
  WriteFloor(args[first], args[first + 1], force);
  return bytesRead > 0 ? 0 : 1;
}
