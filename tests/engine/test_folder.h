// A fresh temporary folder for one test, removed with everything in it when
// the test ends. Paths handed out are engine paths ("\" separated Shift-JIS).
#pragma once

#include <filesystem>
#include <string>

namespace rbtk::testing {

class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  // The folder itself, without a trailing "\".
  const std::string& Path() const { return path_; }
  // `relative` (engine form) inside the folder.
  std::string operator/(const std::string& relative) const { return path_ + "\\" + relative; }

  // Writes `bytes` to `relative` through the engine's file system, making the
  // folders it names; fails the test when that is refused.
  void Write(const std::string& relative, const std::string& bytes) const;
  // The bytes of `relative`; fails the test when it cannot be read.
  std::string Read(const std::string& relative) const;

  // The native path of an ASCII `relative` name, for the tests' own file handling.
  std::filesystem::path Native(const std::string& asciiRelative = {}) const;
  // How many entries the folder holds directly.
  std::size_t EntryCount() const;

 private:
  std::filesystem::path native_;
  std::string path_;
};

}  // namespace rbtk::testing
