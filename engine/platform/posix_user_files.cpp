// A file is changed in place where it keeps its size; otherwise its new
// content is written into a new file in the folder of the file itself (the
// target of a link), which is given the old one's owner, group, mode and
// extended attributes and forced to disk before it takes the old one's name.
// The new file is unnamed while it is written, where the folder makes
// unnamed files: a process that ends meanwhile leaves nothing behind.
#include "posix_user_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../read_only_file.h"
#include "posix_file_steps.h"

namespace rbtk {
namespace {

// A file descriptor, closed when this ends.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Holds `fd` in place of what it held; false where that is none.
  bool Reset(int fd) {
    Close();
    fd_ = fd;
    return IsOpen();
  }
  bool IsOpen() const { return fd_ >= 0; }
  // False when close() reports that written content did not all arrive.
  bool Close() {
    const bool closed = fd_ < 0 || close(fd_) == 0;
    fd_ = -1;
    return closed;
  }

 private:
  int fd_;
};

// Only a writable file of the user's is changed: as elsewhere, one without
// its owner's write permission is refused, also to a user who may write it
// all the same.
bool Writable(const struct stat& info) { return S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) != 0; }

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

// Gives `to` every extended attribute of `from` (a POSIX ACL is one).
bool CopyAttributes(int from, int to) {
  std::vector<char> names(1024);
  ssize_t length;
  while ((length = flistxattr(from, names.data(), names.size())) < 0 && errno == ERANGE) {
    names.resize(names.size() * 4);
  }
  if (length < 0) return errno == ENOTSUP;  // a file system without them
  std::vector<char> value;
  for (const char* name = names.data(); name < names.data() + length; name += std::strlen(name) + 1) {
    ssize_t size = fgetxattr(from, name, nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size) + 1);
    size = fgetxattr(from, name, value.data(), value.size());
    if (size < 0 || fsetxattr(to, name, value.data(), static_cast<std::size_t>(size), 0) != 0) return false;
  }
  return true;
}

// Gives the new file `to` what the old one, `from` as `info` describes it,
// had besides its content. The owner first: a change of owner clears the
// set-user-ID bits that the mode then gives back, and an ACL sets the
// group's bits of the mode that it goes with.
bool GiveWhatItHad(int from, const struct stat& info, int to) {
  struct stat made;
  if (fstat(to, &made) != 0) return false;
  if ((made.st_uid != info.st_uid || made.st_gid != info.st_gid) && fchown(to, info.st_uid, info.st_gid) != 0) {
    return false;
  }
  return fchmod(to, info.st_mode & 07777) == 0 && CopyAttributes(from, to);
}

// The new file in the folder `folder`: unnamed where the file system makes
// unnamed files, else at a temporary name beside `real`.
struct NewFile {
  Descriptor fd;
  std::string temporary;

  ~NewFile() {
    if (!temporary.empty()) unlink(temporary.c_str());
  }

  bool Open(const std::string& real) {
    if (fd.Reset(open(FolderOf(real).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600))) return true;
    auto create = [this](const std::string& name) {
      return fd.Reset(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    };
    return MakeAtTemporaryName(real, create, temporary);
  }

  // Gives an unnamed file a temporary name, then `real` to the file.
  bool TakeName(const std::string& real) {
    auto link = [this](const std::string& name) {
      return linkat(fd.get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
    };
    if (temporary.empty() && !MakeAtTemporaryName(real, link, temporary)) return false;
    if (!fd.Close() || rename(temporary.c_str(), real.c_str()) != 0) return false;
    temporary.clear();
    return true;
  }
};

}  // namespace

std::unique_ptr<FileReader> OpenUserFile(const std::string& native) {
  auto file = std::make_unique<ReadOnlyFile>(native);
  if (!file->IsOpen()) return nullptr;
  return file;
}

FileChange OverwriteUserFile(const std::string& native, long long offset, std::string_view bytes) {
  Descriptor fd(open(native.c_str(), O_WRONLY | O_CLOEXEC));
  struct stat info;
  if (!fd.IsOpen() || fstat(fd.get(), &info) != 0 || !Writable(info) || offset < 0 ||
      offset + static_cast<long long>(bytes.size()) > info.st_size) {
    return FileChange::Failed;
  }
  const bool written = WriteAllAt(fd.get(), bytes, static_cast<off_t>(offset)) && fsync(fd.get()) == 0;
  return fd.Close() && written ? FileChange::Made : FileChange::Failed;
}

FileChange ReplaceUserFile(const std::string& native, const ContentSource& source) {
  // Through links, to the file itself, in whose folder the new one is made.
  char resolved[PATH_MAX];
  if (!realpath(native.c_str(), resolved)) return FileChange::Failed;
  const std::string real = resolved;
  Descriptor old(open(real.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info;
  if (!old.IsOpen() || fstat(old.get(), &info) != 0 || !Writable(info)) return FileChange::Failed;
  NewFile file;
  if (!file.Open(real)) return FileChange::Failed;
  // Kept for the thread's next copy: the pages of a fresh one cost a fault
  // each, where faults are dear (in a virtual machine) more than the copy
  // itself.
  thread_local std::string piece;
  for (;;) {
    if (!source(piece)) return FileChange::Failed;
    if (piece.empty()) break;
    if (!WriteAll(file.fd.get(), piece)) return FileChange::Failed;
  }
  // On disk before it takes the name, so that after a crash the name holds
  // the old content or the new one, never a file cut short.
  if (!GiveWhatItHad(old.get(), info, file.fd.get()) || fsync(file.fd.get()) != 0 || !file.TakeName(real)) {
    return FileChange::Failed;
  }
  // Once the name is the new file's, the change is made; a folder that
  // cannot be forced may yet lose it in a crash of the machine, and leave
  // the old file.
  SyncFolderOf(real);
  return FileChange::Made;
}

}  // namespace rbtk
