// What the floors of the music library share: the first error ends the
// program, a walk over every file of a folder and its subfolders, and the
// program itself around the work on each file.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace rbtk::bench {

[[noreturn]] inline void Fail(const std::string& path) {
  std::perror(path.c_str());
  std::exit(1);
}

// Calls `visit(path)` for every file below `folder`. Each folder is listed
// whole before anything in it is visited, so that a visit may add files to
// it and rename them without the listing meeting them.
template <typename Visit>
void WalkFiles(const std::string& folder, Visit visit) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) Fail(folder);
  std::vector<std::string> files;
  std::vector<std::string> folders;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = folder + "/" + name;
    struct stat info;
    if (stat(path.c_str(), &info) != 0) Fail(path);
    (S_ISDIR(info.st_mode) ? folders : files).push_back(std::move(path));
  }
  closedir(dir);
  for (const std::string& file : files) visit(file);
  for (const std::string& subfolder : folders) WalkFiles(subfolder, visit);
}

// What a floor has done: how many files, and how many bytes it read or
// wrote.
struct Tally {
  long long files = 0;
  long long bytes = 0;
};

// A floor's main: `name` FOLDER does `work(path, tally)` for every file below
// FOLDER, then prints the tally.
template <typename Work>
int FloorMain(int argc, char** argv, const char* name, Work work) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", name);
    return 2;
  }
  Tally tally;
  WalkFiles(argv[1], [&tally, &work](const std::string& path) { work(path, tally); });
  std::printf("%lld files, %lld bytes\n", tally.files, tally.bytes);
  return 0;
}

}  // namespace rbtk::bench
