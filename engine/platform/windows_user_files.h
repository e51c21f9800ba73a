// The user's own files on Windows: read and changed as the same files
// (FileSystem::OpenAt, OverwriteAt and ReplaceWithAt), by native paths.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "../file_system.h"

namespace rbtk {

std::unique_ptr<FileReader> OpenUserFile(const std::wstring& native);
FileChange OverwriteUserFile(const std::wstring& native, long long offset, std::string_view bytes);
FileChange ReplaceUserFile(const std::wstring& native, const ContentSource& source);

}  // namespace rbtk
