#include "file_system.h"

namespace rbtk {
namespace {
FileSystem* installed = nullptr;
}

FileSystem& CurrentFileSystem() { return installed ? *installed : NativeFileSystem(); }

FileSystemOverride::FileSystemOverride(FileSystem& replacement) : previous_(installed) {
  installed = &replacement;
}

FileSystemOverride::~FileSystemOverride() { installed = previous_; }

bool FileExists(const std::string& path) { return CurrentFileSystem().Kind(path) == PathKind::File; }

bool FolderExists(const std::string& path) {
  return CurrentFileSystem().Kind(path) == PathKind::Folder;
}

}  // namespace rbtk
