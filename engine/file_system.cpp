/*
 * Builds the compound file operations from the primitives a platform supplies, and holds the one
 * pointer that selects the file system in use. The existence checks look it up per call, so an
 * override takes effect at once.
 */
#include "file_system.h"

namespace rbtk {
namespace {
FileSystem* installed = nullptr;
}

bool FileSystem::ReadIfPresent(const std::string& path, std::string& bytes) {
  if (Read(path, bytes)) return true;
  // A missing file counts as success with empty content, so nothing from the failed Read may
  // remain.
  bytes.clear();
  return Kind(path) == PathKind::Missing;
}

bool FileSystem::Create(const std::string& path, std::string_view bytes, Persistence persistence,
                        bool& existed) {
  existed = Kind(path) != PathKind::Missing;
  return !existed && Replace(path, bytes, persistence);
}

bool FileSystem::CreateForcedAt(const NativePath& path, std::string_view bytes) {
  FileStamp stamp;
  if (StampAt(path, stamp)) return false;
  if (ReplaceAt(path, bytes, Persistence::Forced)) return true;
  // Named but not forced, it is taken back.
  RemoveAt(path);
  return false;
}

FileSystem& CurrentFileSystem() { return installed ? *installed : NativeFileSystem(); }

FileSystemOverride::FileSystemOverride(FileSystem& replacement) : previous_(installed) {
  installed = &replacement;
}

// Overrides nest only if destroyed in reverse order, as each restores the pointer it found.
FileSystemOverride::~FileSystemOverride() { installed = previous_; }

bool FileExists(const std::string& path) { return CurrentFileSystem().Kind(path) == PathKind::File; }

bool FolderExists(const std::string& path) {
  return CurrentFileSystem().Kind(path) == PathKind::Folder;
}

}  // namespace rbtk
