// rbtk-write-floor: the least any generator can do for a collection, as the
// measure against which rbtk-generate is compared:
//
//   rbtk-write-floor [--fsync] OUTPUT TARGET INPUT...
//
// First, untimed, it takes the tree OUTPUT (what rbtk-generate produced) into
// memory. Then, timed, it reads every INPUT file (folders: every file below
// them) and writes the tree again under TARGET, which must not exist yet:
// each folder made, each file created and written in one sequential write,
// in the order the tree lists them. With --fsync each file is also forced to
// disk before it is closed, as rbtk-generate forces every file it writes; the
// difference between the two floors is the price of that promise. It prints
// the timed part as "<wall seconds> <cpu seconds>".
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string path;  // relative to the tree's root
  bool folder;
  std::string bytes;
};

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

double CpuSeconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
  bool force = argc > 1 && std::string(argv[1]) == "--fsync";
  int first = force ? 2 : 1;
  if (argc < first + 3) {
    std::fprintf(stderr, "usage: rbtk-write-floor [--fsync] OUTPUT TARGET INPUT...\n");
    return 2;
  }
  std::string output = argv[first];
  std::string target = argv[first + 1];
  std::vector<Entry> tree;
  Walk(output, "", [&](const std::string& path, bool folder) {
    tree.push_back({path, folder, folder ? std::string() : ReadFile(output + "/" + path)});
  });

  auto wallStart = std::chrono::steady_clock::now();
  double cpuStart = CpuSeconds();
  std::size_t bytesRead = 0;
  for (int i = first + 2; i < argc; ++i) {
    struct stat info;
    if (stat(argv[i], &info) != 0) Fail(argv[i]);
    if (!S_ISDIR(info.st_mode)) {
      bytesRead += ReadFile(argv[i]).size();
      continue;
    }
    std::string root = argv[i];
    Walk(root, "", [&](const std::string& path, bool folder) {
      if (!folder) bytesRead += ReadFile(root + "/" + path).size();
    });
  }
  if (mkdir(target.c_str(), 0777) != 0) Fail(target);
  for (const Entry& entry : tree) {
    std::string path = target + "/" + entry.path;
    if (entry.folder) {
      if (mkdir(path.c_str(), 0777) != 0) Fail(path);
      continue;
    }
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) Fail(path);
    if (write(fd, entry.bytes.data(), entry.bytes.size()) != static_cast<ssize_t>(entry.bytes.size()))
      Fail(path);
    if (force && fsync(fd) != 0) Fail(path);
    if (close(fd) != 0) Fail(path);
  }
  std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
  std::printf("%.6f %.6f\n", wall.count(), CpuSeconds() - cpuStart);
  return bytesRead > 0 ? 0 : 1;
}
