// A file is changed in place where it keeps its size; otherwise its new
// content is written into a new file beside the file itself (the target of
// a link) and forced to disk, and ReplaceFileW gives it the old one's name
// together with what the old one had besides its content: attributes,
// creation time, access control list and alternate data streams. No flag
// lets ReplaceFileW leave any of them behind: where one cannot be given,
// the replacement fails and the old file keeps its name. The owner is not
// among them: the new file belongs to the user who changed it, as a file
// that any program saves does.
//
// A player that holds a file open lets others read it, but seldom write it
// or take its name away: such a file is refused as InUse before anything of
// it is written.
#include "windows_user_files.h"

#include <windows.h>

#include <algorithm>
#include <random>

#include "../read_only_file.h"

namespace rbtk {
namespace {

constexpr std::size_t kLargestWrite = std::size_t{1} << 30;  // what one WriteFile is given at most

// Where ReplaceFileW keeps the old file while the new one takes its name:
// "NAME.rbtk-old". Found where NAME is missing (the machine stopped in
// between, or neither file could be given the name back), it is the user's
// file, to be given its name again; found beside NAME, it is an old copy
// that was left behind.
constexpr wchar_t kOldCopyMark[] = L".rbtk-old";

// The attributes that a file's user sets and that say nothing of how its
// content is stored.
constexpr DWORD kUserAttributes =
    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A handle of an open file, closed when this ends.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Reset(HANDLE handle) {
    Close();
    handle_ = handle;
  }
  // False when CloseHandle reports a failure.
  bool Close() {
    const bool closed = handle_ == INVALID_HANDLE_VALUE || CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// What an open or a write that Windows refused with `error` means for the
// change: another program holds the file, or a region of it, against
// writing; or the change failed.
FileChange Refusal(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? FileChange::InUse : FileChange::Failed;
}

// Only a file that is not read-only is changed, as anywhere in Windows; a
// program running with every right (or Wine's, as the superuser) could open
// it for writing all the same.
bool Writable(const BY_HANDLE_FILE_INFORMATION& info) {
  return (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

long long SizeOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return static_cast<long long>((static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
}

// Writes `bytes` at `offset` of `file` and returns how many were written:
// fewer where a write failed, for the reason in OUT error.
std::size_t WriteAt(HANDLE file, std::string_view bytes, long long offset, DWORD& error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    OVERLAPPED at{};
    const auto to = static_cast<unsigned long long>(offset) + done;
    at.Offset = static_cast<DWORD>(to);
    at.OffsetHigh = static_cast<DWORD>(to >> 32);
    const DWORD asked = static_cast<DWORD>(std::min(bytes.size() - done, kLargestWrite));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, asked, &written, &at)) {
      error = GetLastError();
      break;
    }
    if (written == 0) {
      error = ERROR_WRITE_FAULT;
      break;
    }
    done += written;
  }
  return done;
}

// OUT real: the path of the file that `file` is open on, through every
// link, in the "\\?\" form, which Windows takes as it is: no component is
// trimmed of its dots or spaces, and no length limit applies.
bool FinalPathOf(HANDLE file, std::wstring& real) {
  std::wstring path(MAX_PATH, L'\0');
  // A path that grows between the calls asks for a larger buffer again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const DWORD length = GetFinalPathNameByHandleW(file, &path[0], static_cast<DWORD>(path.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return false;
    if (length < path.size()) {
      path.resize(length);
      real = std::move(path);
      return true;
    }
    path.resize(length);  // the size it needs, with the terminating null
  }
  return false;
}

// A name beside `real` that this program's temporary files take: the
// file's own, then ".rbtk-" and six letters or digits, chosen at random. A
// scan of the folder removes those that a process ended midway left.
std::wstring TemporaryNameBeside(const std::wstring& real) {
  static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::minstd_rand next(std::random_device{}());
  std::wstring name = real + L".rbtk-";
  for (int i = 0; i < 6; ++i) name += kLetters[next() % (sizeof kLetters / sizeof kLetters[0] - 1)];
  return name;
}

// The new file beside the real one, removed when this ends unless it has
// taken the real one's name.
struct NewFile {
  Handle handle;
  std::wstring temporary;

  ~NewFile() {
    handle.Close();
    if (!temporary.empty()) DeleteFileW(temporary.c_str());
  }

  bool Create(const std::wstring& real) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::wstring name = TemporaryNameBeside(real);
      handle.Reset(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
      if (handle.IsOpen()) {
        temporary = std::move(name);
        return true;
      }
      const DWORD error = GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
  }

  bool Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const DWORD asked = static_cast<DWORD>(std::min(bytes.size(), kLargestWrite));
      DWORD written = 0;
      if (!WriteFile(handle.get(), bytes.data(), asked, &written, nullptr) || written == 0) return false;
      bytes.remove_prefix(written);
    }
    return true;
  }

  // Gives the new file the old one's attributes and creation time, which
  // ReplaceFileW gives it again; Wine's ReplaceFileW only moves the file.
  bool TakeOver(const BY_HANDLE_FILE_INFORMATION& old) {
    FILE_BASIC_INFO basic{};  // times left at zero stay as they are
    basic.CreationTime.LowPart = old.ftCreationTime.dwLowDateTime;
    basic.CreationTime.HighPart = static_cast<LONG>(old.ftCreationTime.dwHighDateTime);
    basic.FileAttributes = (old.dwFileAttributes & kUserAttributes) ? old.dwFileAttributes & kUserAttributes
                                                                     : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(handle.get(), FileBasicInfo, &basic, sizeof basic) != 0;
  }
};

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Forces what names the file `real` to disk as well, where the file can be
// opened for that: NTFS writes its log of the changes to its folders with it.
void ForceName(const std::wstring& real) {
  Handle file(CreateFileW(real.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.IsOpen()) FlushFileBuffers(file.get());
}

}  // namespace

std::unique_ptr<FileReader> OpenUserFile(const std::wstring& native) {
  auto file = std::make_unique<ReadOnlyFile>(NativePath(native));
  if (!file->IsOpen()) return nullptr;
  return file;
}

// Shares reading only, as any program that writes a file does: a player that
// holds the file open and lets no one else write it refuses this open.
FileChange OverwriteUserFile(const std::wstring& native, long long offset, std::string_view bytes) {
  Handle file(CreateFileW(native.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return Refusal(GetLastError());
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.get(), &info) || !Writable(info) || offset < 0 ||
      static_cast<long long>(bytes.size()) > SizeOf(info) - offset) {
    return FileChange::Failed;
  }
  DWORD error = ERROR_SUCCESS;
  const std::size_t written = WriteAt(file.get(), bytes, offset, error);
  // A region that another program has locked refuses the first write, before
  // any byte of it changed.
  if (written < bytes.size()) return written == 0 ? Refusal(error) : FileChange::Failed;
  if (!FlushFileBuffers(file.get())) return FileChange::Failed;
  return file.Close() ? FileChange::Made : FileChange::Failed;
}

FileChange ReplaceUserFile(const std::wstring& native, const ContentSource& source) {
  // Opened through links, as ReplaceFileW will need the file: to be written
  // and to have its name taken away, while sharing everything with others.
  // A program that holds the file and lets no one else write it or rename
  // it refuses this open, and the change, before anything is written. The
  // handle is not kept: while it stays open, no player could open the file.
  std::wstring real;
  BY_HANDLE_FILE_INFORMATION old;
  {
    Handle file(CreateFileW(native.c_str(), GENERIC_WRITE | DELETE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) return Refusal(GetLastError());
    if (!GetFileInformationByHandle(file.get(), &old) || !Writable(old) || !FinalPathOf(file.get(), real)) {
      return FileChange::Failed;
    }
  }

  NewFile file;
  if (!file.Create(real)) return FileChange::Failed;
  // Kept for the thread's next copy: the pages of a fresh one cost a fault
  // each, where faults are dear (in a virtual machine) more than the copy
  // itself.
  thread_local std::string piece;
  for (;;) {
    if (!source(piece)) return FileChange::Failed;
    if (piece.empty()) break;
    if (!file.Write(piece)) return FileChange::Failed;
  }
  // On disk before it takes the name, so that after a crash the name holds
  // the old content or the new one, never a file cut short.
  if (!file.TakeOver(old) || !FlushFileBuffers(file.handle.get()) || !file.handle.Close()) {
    return FileChange::Failed;
  }

  // Without a name for the old file, a ReplaceFileW that fails once the old
  // file has made way leaves the name empty and the old file at a name of
  // its own choosing. With one, the old file is where it can be given its
  // name back. An old copy that an earlier change left there gives way.
  const std::wstring oldCopy = real + kOldCopyMark;
  if (Exists(oldCopy) && !DeleteFileW(oldCopy.c_str())) return FileChange::Failed;
  // No REPLACEFILE_IGNORE_MERGE_ERRORS nor REPLACEFILE_IGNORE_ACL_ERRORS:
  // what cannot be given to the new file fails the replacement.
  if (ReplaceFileW(real.c_str(), file.temporary.c_str(), oldCopy.c_str(), 0, nullptr, nullptr)) {
    file.temporary.clear();
    DeleteFileW(oldCopy.c_str());
    ForceName(real);
    return FileChange::Made;
  }
  const DWORD error = GetLastError();
  // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 says that the old file is at the old
  // copy's name; whatever the error, that is checked, and the name given
  // back. Where it cannot be, the old file stays at the old copy's name.
  if (!Exists(real) && Exists(oldCopy) && !MoveFileExW(oldCopy.c_str(), real.c_str(), MOVEFILE_WRITE_THROUGH)) {
    return FileChange::Failed;
  }
  return error == ERROR_UNABLE_TO_REMOVE_REPLACED ? FileChange::InUse : Refusal(error);
}

}  // namespace rbtk
