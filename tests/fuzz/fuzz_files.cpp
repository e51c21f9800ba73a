/*
 * Holds one in-memory file system for the process and wraps its reads and writes, with a refused
 * write ending the process as a finding.
 */
#include "fuzz_files.h"

#include <cstdio>
#include <cstdlib>

namespace rbtk::fuzz {

testing::MemoryFileSystem& FuzzFiles() {
  // Declaration order matters: statics are destroyed in reverse, so the override goes before the
  // file system it was given.
  static testing::MemoryFileSystem files(testing::OperationLog::None);
  static FileSystemOverride installed(files);
  return files;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  if (!FuzzFiles().Write(path, bytes)) Finding("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  return FuzzFiles().Read(path, bytes) ? bytes : std::string();
}

void Finding(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::abort();
}

}  // namespace rbtk::fuzz
