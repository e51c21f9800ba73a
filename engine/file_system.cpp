#include "file_system.h"

namespace rbtk {
namespace {
FileSystem* installed = nullptr;
}

bool FileSystem::ReadIfPresent(const std::string& path, std::string& bytes) {
  if (Read(path, bytes)) return true;
  bytes.clear();
  return Kind(path) == PathKind::Missing;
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
