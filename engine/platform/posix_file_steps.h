// The steps by which the POSIX file system writes new content beside a file
// and forces it to disk, shared by its routes for the engine's own files
// (posix_files.cpp) and for the user's (posix_user_files.cpp).
#pragma once

#include <cerrno>
#include <string>
#include <string_view>

namespace rbtk {

// write() until all of `bytes` is written, again when a signal interrupts it.
bool WriteAll(int fd, std::string_view bytes);

// The folder of the file at the native path `native`.
std::string FolderOf(const std::string& native);

// Forces the folder that holds `native` to disk, with the names in it.
bool SyncFolderOf(const std::string& native);

// A name beside `native` that this program's temporary files take: the
// file's own, then ".rbtk-" and six letters or digits, chosen at random.
std::string TemporaryNameBeside(const std::string& native);

// OUT temporary: a temporary name beside `native` at which `make` made
// something. `make` fails with errno EEXIST where a name is taken, and then
// another is tried.
template <typename Make>
bool MakeAtTemporaryName(const std::string& native, Make make, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TemporaryNameBeside(native);
    if (make(name)) {
      temporary = std::move(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace rbtk
