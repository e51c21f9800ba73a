/*
 * Runs the make_music_library command on a fresh temporary folder and gives out paths inside it. A
 * static object does this at the first call, and its destructor clears the folder. A failed
 * command is kept as a flag and checked at each call, so that every test asking for the library
 * fails, not just the first.
 */
#include "music_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

namespace rbtk::testing {
namespace {

namespace fs = std::filesystem;

// The library holds folders without permission: they are opened again so
// that everything in them can be removed.
void OpenForRemoval(const fs::path& folder) {
  std::error_code ignored;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (fs::directory_iterator it(folder, ignored); !ignored && it != fs::directory_iterator(); it.increment(ignored)) {
    // Links are not entered: one that leads back up would make this recursion endless.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) OpenForRemoval(it->path());
  }
}

class MadeLibrary {
 public:
  MadeLibrary() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    // create_directory gives false when the folder exists already, and another number is drawn.
    do {
      folder_ = fs::temp_directory_path() / ("rbtk-music-" + std::to_string(random()));
    } while (!fs::create_directory(folder_));
    // Set outright, because the umask may have taken these bits from the new folder.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    const std::string command = std::string(RBTK_MAKE_MUSIC_LIBRARY) + " '" + folder_.string() + "'";
    made_ = std::system(command.c_str()) == 0;
  }
  ~MadeLibrary() {
    OpenForRemoval(folder_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  MadeLibrary(const MadeLibrary&) = delete;
  MadeLibrary& operator=(const MadeLibrary&) = delete;

  const fs::path& Folder() const { return folder_; }
  bool Made() const { return made_; }

 private:
  fs::path folder_;
  bool made_ = false;
};

}  // namespace

const NativePath& TestMusicLibrary() {
  static const MadeLibrary library;
  EXPECT_TRUE(library.Made()) << "make_music_library " << library.Folder();
  return library.Folder();
}

NativePath InTestMusicLibrary(std::string_view relative) {
  return TestMusicLibrary() / fs::u8path(relative.begin(), relative.end());
}

}  // namespace rbtk::testing
