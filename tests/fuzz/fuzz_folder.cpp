/*
 * Gives the process one real temporary folder, made at the first call of FuzzFolder, with helpers
 * that write and read native files and spell their paths for the engine.
 */
#include "fuzz_folder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace rbtk::fuzz {
namespace {

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rbtk-fuzz-XXXXXX").string();
    // mkdtemp puts the chosen name over the X's in place, so `pattern` must be writable and holds
    // the real path afterwards.
    if (!mkdtemp(pattern.data())) Finding("cannot make a temporary folder");
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& FuzzFolder() {
  // Removed at normal exit only: std::abort in Finding runs no destructors, so the folder stays
  // after a finding.
  static Folder folder;
  return folder.Path();
}

std::string EnginePath(const std::filesystem::path& native) {
  std::string path = native.string();
  for (char& ch : path) {
    if (ch == '/') ch = '\\';
  }
  return path;
}

void WriteNative(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves its mark in the stream's state, so this one check after the
  // flush covers all three steps.
  if (!out.flush()) Finding("cannot write " + path.string());
}

// A file that cannot be opened reads as empty, the same as one without content.
std::string ReadNative(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Finding(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::abort();
}

}  // namespace rbtk::fuzz
