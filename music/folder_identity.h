// Which folder a path leads to, whatever links lead there: the file system's
// own number for it on its volume. Paths cannot tell this on Windows, where
// the standard library resolves no link in a path (std::filesystem::canonical
// leaves it as it is).
#pragma once

#include <cstdint>
#include <optional>
#include <tuple>

#include "audio_file.h"

namespace rbtk {

struct FolderIdentity {
  std::uint64_t volume;
  std::uint64_t number;
};

inline bool operator==(const FolderIdentity& a, const FolderIdentity& b) {
  return a.volume == b.volume && a.number == b.number;
}
inline bool operator<(const FolderIdentity& a, const FolderIdentity& b) {
  return std::tie(a.volume, a.number) < std::tie(b.volume, b.number);
}

// The identity of the folder that `folder` leads to (through links); none
// when it cannot be opened.
std::optional<FolderIdentity> IdentityOf(const NativePath& folder);

}  // namespace rbtk
