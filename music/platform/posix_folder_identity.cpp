/*
 * Identifies a folder by device and inode number; stat follows links, so a link shares its
 * target's identity.
 */
#include <sys/stat.h>

#include "folder_identity.h"

namespace rbtk {

std::optional<FolderIdentity> IdentityOf(const NativePath& folder) {
  struct stat status;
  if (stat(folder.c_str(), &status) != 0) return std::nullopt;
  return FolderIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace rbtk
