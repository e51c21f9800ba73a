// The file system on Windows, through the wide (...W) functions only.
#include <windows.h>

#include "../file_system.h"
#include "windows_text.h"
#include "windows_user_files.h"

namespace rbtk {

namespace {

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool SetSize(HANDLE file, LONGLONG size) {
  LARGE_INTEGER end;
  end.QuadPart = size;
  return SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

// Makes `path` (created or opened as `disposition` says) hold `bytes`, also
// forced to disk when `forced`, when this returns true. A file smaller than
// the new content is grown to its size first, which claims the room, and a
// larger one is cut to size only after it is written: a full disk leaves an
// existing file's old content whole.
bool WriteFileWhole(const std::wstring& path, DWORD disposition, std::string_view bytes, bool forced) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LONGLONG size = static_cast<LONGLONG>(bytes.size());
  LARGE_INTEGER oldSize;
  LARGE_INTEGER start{};
  bool written = GetFileSizeEx(file, &oldSize) && (oldSize.QuadPart >= size || SetSize(file, size)) &&
                 SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && WriteAll(file, bytes) &&
                 SetEndOfFile(file) && (!forced || FlushFileBuffers(file));
  return CloseHandle(file) && written;
}

// Where new content waits before it takes the name of `path`.
std::wstring TemporaryPath(const std::wstring& path) {
  return path + L".rbtk-" + std::to_wstring(GetCurrentProcessId());
}

class WindowsFileSystem final : public FileSystem {
 public:
  PathKind Kind(const std::string& path) override {
    std::wstring wide;
    if (!ToWidePath(path, wide)) return PathKind::Missing;
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
  }

  bool Read(const std::string& path, std::string& bytes) override {
    std::wstring wide;
    return ToWidePath(path, wide) && ReadWide(wide, bytes);
  }

  bool Replace(const std::string& path, std::string_view bytes, Persistence persistence) override {
    std::wstring wide;
    return ToWidePath(path, wide) && ReplaceWide(wide, bytes, persistence);
  }

  // The name is taken only while it is free: without
  // MOVEFILE_REPLACE_EXISTING the move refuses a name that is taken.
  bool Create(const std::string& path, std::string_view bytes, Persistence persistence, bool& existed) override {
    existed = false;
    std::wstring wide;
    if (!ToWidePath(path, wide)) return false;
    bool forced = persistence != Persistence::Written;
    std::wstring temporary = TemporaryPath(wide);
    if (WriteFileWhole(temporary, CREATE_ALWAYS, bytes, forced) &&
        MoveFileExW(temporary.c_str(), wide.c_str(), forced ? MOVEFILE_WRITE_THROUGH : 0)) {
      return true;
    }
    DeleteFileW(temporary.c_str());
    existed = GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
    return false;
  }

  bool MakeFolder(const std::string& path) override {
    std::wstring wide;
    return ToWidePath(path, wide) && CreateDirectoryW(wide.c_str(), nullptr);
  }

  bool NativePathOf(const std::string& path, NativePath& native) override {
    std::wstring wide;
    if (!ToWidePath(path, wide)) return false;
    native = wide;
    return true;
  }

  bool ReadIfPresentAt(const NativePath& path, std::string& bytes) override {
    if (ReadWide(path.native(), bytes)) return true;
    bytes.clear();
    return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES;
  }

  bool ReplaceAt(const NativePath& path, std::string_view bytes, Persistence persistence) override {
    return !path.empty() && ReplaceWide(path.native(), bytes, persistence);
  }

  // The file that CREATE_NEW made is this call's own: it is taken back where
  // it could not be made whole.
  bool CreateForcedAt(const NativePath& path, std::string_view bytes) override {
    HANDLE file = path.empty() ? INVALID_HANDLE_VALUE
                               : CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool written = WriteAll(file, bytes) && FlushFileBuffers(file);
    if (CloseHandle(file) && written) return true;
    DeleteFileW(path.c_str());
    return false;
  }

  std::unique_ptr<FileReader> OpenAt(const NativePath& path) override { return OpenUserFile(path.native()); }

  FileChange OverwriteAt(const NativePath& path, long long offset, std::string_view bytes) override {
    return OverwriteUserFile(path.native(), offset, bytes);
  }

  FileChange ReplaceWithAt(const NativePath& path, const ContentSource& source) override {
    return ReplaceUserFile(path.native(), source);
  }

  // DeleteFileW refuses a read-only file and a folder itself.
  bool RemoveAt(const NativePath& path) override { return !path.empty() && DeleteFileW(path.c_str()); }

  bool StampAt(const NativePath& path, FileStamp& stamp) override {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return false;
    }
    stamp.size = static_cast<long long>((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    stamp.modified = static_cast<long long>(
        (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime);
    return true;
  }

 private:
  static bool ReadWide(const std::wstring& wide, std::string& bytes) {
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bytes.clear();
    char buffer[65536];
    DWORD got = 0;
    bool ok;
    while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr)) && got > 0) {
      bytes.append(buffer, got);
    }
    CloseHandle(file);
    return ok;
  }

  static bool ReplaceWide(const std::wstring& wide, std::string_view bytes, Persistence persistence) {
    DWORD attributes = GetFileAttributesW(wide.c_str());
    bool existed = attributes != INVALID_FILE_ATTRIBUTES;
    if (existed && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) return false;

    bool forced = persistence != Persistence::Written;
    std::wstring temporary = TemporaryPath(wide);
    if (!WriteFileWhole(temporary, CREATE_ALWAYS, bytes, forced)) {
      DeleteFileW(temporary.c_str());
      // A folder that takes no new file may still hold a writable file.
      return existed && WriteFileWhole(wide, OPEN_EXISTING, bytes, forced);
    }
    // Write-through: the new name is on disk too when the move returns.
    DWORD moveFlags = MOVEFILE_REPLACE_EXISTING | (forced ? MOVEFILE_WRITE_THROUGH : 0);
    if (MoveFileExW(temporary.c_str(), wide.c_str(), moveFlags)) return true;
    DeleteFileW(temporary.c_str());
    return false;
  }
};

}  // namespace

FileSystem& NativeFileSystem() {
  static WindowsFileSystem fileSystem;
  return fileSystem;
}

std::string ShownPath(const std::string& path) { return path; }

std::string ShownNativePath(const NativePath& path) { return FromWide(path.native()); }

}  // namespace rbtk
