/*
 * Makes a uniquely named folder under the system's temporary directory and keeps its path in two
 * spellings, a native one for std::filesystem and one with backslashes for the engine's file
 * system.
 */
#include "test_folder.h"

#include <gtest/gtest.h>

#include <random>

#include "file_system.h"
#include "sjis_text.h"

namespace rbtk::testing {

TestFolder::TestFolder() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  // create_directory answers false for a folder that already exists, which leads to another draw;
  // a real failure, such as a missing parent, throws instead of looping.
  do {
    native_ = std::filesystem::temp_directory_path() / ("rbtk-test-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(native_));
  path_ = native_.string();
  for (char& ch : path_) {
    if (ch == '/') ch = '\\';
  }
}

TestFolder::~TestFolder() {
  // Owner rights come back first, since without them remove_all could not empty the folder. The
  // error_code overloads keep a failed cleanup from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::permissions(native_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(native_, ignored);
}

void TestFolder::Write(const std::string& relative, const std::string& bytes) const {
  // Parents are made from the outside in: "a\b\c.txt" makes "a", then "a\b". FindWhole passes over
  // a 5C that is the second byte of a character such as 表.
  for (std::size_t slash = FindWhole(relative, "\\"); slash != std::string::npos;
       slash = FindWhole(relative, "\\", slash + 1)) {
    std::string folder = *this / relative.substr(0, slash);
    if (!FolderExists(folder)) {
      ASSERT_TRUE(CurrentFileSystem().MakeFolder(folder)) << folder;
    }
  }
  // ASSERT_TRUE returns from this function only, so the calling test's body goes on after a
  // refused write.
  ASSERT_TRUE(CurrentFileSystem().Replace(*this / relative, bytes, Persistence::Written)) << relative;
}

std::string TestFolder::Read(const std::string& relative) const {
  std::string bytes;
  EXPECT_TRUE(CurrentFileSystem().Read(*this / relative, bytes)) << relative;
  return bytes;
}

std::filesystem::path TestFolder::Native(const std::string& asciiRelative) const {
  return asciiRelative.empty() ? native_ : native_ / asciiRelative;
}

std::size_t TestFolder::EntryCount() const {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(native_),
                                                std::filesystem::directory_iterator()));
}

}  // namespace rbtk::testing
