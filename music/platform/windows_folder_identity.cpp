#include <windows.h>

#include "folder_identity.h"

namespace rbtk {

// The volume's serial number and the file index, which every Windows version
// gives. (Wine gives the inode number as the index, and one serial number for
// the whole of drive Z:, whatever Linux file systems it spans.) A folder
// opens only with FILE_FLAG_BACKUP_SEMANTICS; asking for no access right
// reads its identity even where its contents are not to be read.
std::optional<FolderIdentity> IdentityOf(const NativePath& folder) {
  HANDLE handle = CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information;
  const bool read = GetFileInformationByHandle(handle, &information);
  CloseHandle(handle);
  if (!read) return std::nullopt;
  return FolderIdentity{information.dwVolumeSerialNumber,
                        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace rbtk
