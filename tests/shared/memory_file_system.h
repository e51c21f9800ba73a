// A file system held in memory behind the engine's FileSystem seam, for the
// tests and the fuzz targets: an execution then costs the engine's work and
// not the disk's, and any single operation can be made to fail.
//
// It behaves as the POSIX one does where the engine can see it: names are
// found without regard to ASCII letter case (an existing spelling wins over
// the one written), "\" separates components and empty and "." components
// are skipped, ".." goes up, a path that cannot be mapped (empty, broken
// Shift-JIS, a NUL byte) reaches nothing, a name longer than 255 bytes as
// UTF-8 cannot be made. Replace answers as one that writes a temporary file
// beside the original (its name, ".rbtk-" and six digits) that then takes its
// place; where the folder refuses new files it rewrites a writable file in
// place; it refuses read-only files and folders. A
// file's stamp is its size and the count of writes to the whole file system
// when it was last written. That temporary file would
// live within the call only, where nothing can see it, so it is not made:
// its name's length and the faults that strike it are what count. One folder
// is both the root and the current folder: "\a" and "a" are the same path.
// The user's files are changed as the platforms change them: OverwriteAt in
// place, ReplaceWithAt whole through a new file that is never made here
// either; a file has no owner, attributes or links to keep.
//
// Every operation through the seam is counted and, unless told otherwise,
// logged; the n-th one can be told to fail in any way the real one can fail
// there (FailOperation).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"

namespace rbtk::testing {

enum class Operation { Kind, Read, ReadIfPresent, Replace, MakeFolder, Stamp, Remove, Open, Overwrite, ReplaceWith };

// How an operation fails.
enum class Fault {
  // Read, ReadIfPresent, Open: something is there that cannot be read.
  // Stamp: the file cannot be examined.
  Unreadable,
  // MakeFolder: the folder cannot be made. Remove: the file cannot be
  // removed.
  FolderRefused,
  // Replace: the folder refuses the temporary file; an existing writable
  // file is then rewritten in place.
  TemporaryRefused,
  // Replace: the disk fills before the temporary file is complete.
  TemporaryCut,
  // Replace: the temporary file is complete but cannot be closed (or forced).
  // ReplaceWith: it cannot be given what the old file had besides its
  // content, or forced.
  TemporaryUnsaved,
  // Replace, ReplaceWith: the temporary file cannot take the original's place.
  RenameRefused,
  // Replace, Forced: the new content has taken the
  // original's place, but its folder cannot be forced to disk; Replace says
  // it failed.
  FolderNotForced,
  // ReplaceWith (whose temporary file is also cut short by TemporaryCut):
  // its source fails before its end.
  SourceFails,
  // Overwrite: the write is refused before a byte changes.
  OverwriteRefused,
  // Overwrite: the whole sectors (512 bytes from the file's start) of the
  // first half of the region are written, then the write fails (the disk,
  // or the process, stops).
  OverwriteCut,
  // Overwrite, ReplaceWith: another program has the file open.
  InUse,
};

// Whether a MemoryFileSystem keeps its log (it always counts): one whose
// operations are never failed by their number, as in fuzzing, spares the
// copy of every path.
enum class OperationLog { Kept, None };

struct LoggedOperation {
  Operation operation;
  std::string path;                                // as the engine gave it
  Persistence persistence = Persistence::Written;  // Replace only
};

// True for the name Replace gives its temporary files: the file's own, then
// ".rbtk-" and six letters or digits. Output files end in their extension,
// so a title cannot spell one.
bool IsTemporaryName(std::string_view path);

// The ways the real file system can fail `operation`. Kind has none: what
// cannot be examined counts as Missing, which a run cannot tell from a file
// that is not there.
std::vector<Fault> FaultsOf(const LoggedOperation& operation);

// A file's content held in a string, read as FileSystem::OpenAt reads a
// file: what MemoryFileSystem's readers read, and a file for tests of
// what reads one.
class StringReader final : public FileReader {
 public:
  explicit StringReader(std::string bytes) : bytes_(std::move(bytes)) {}
  long long Size() const override { return static_cast<long long>(bytes_.size()); }
  std::size_t ReadAt(long long offset, char* buffer, std::size_t length) override;

 private:
  std::string bytes_;
};

class MemoryFileSystem final : public FileSystem {
 public:
  explicit MemoryFileSystem(OperationLog log = OperationLog::Kept);
  ~MemoryFileSystem() override;

  PathKind Kind(const std::string& path) override;
  bool Read(const std::string& path, std::string& bytes) override;
  bool ReadIfPresent(const std::string& path, std::string& bytes) override;
  bool Replace(const std::string& path, std::string_view bytes, Persistence persistence) override;
  bool MakeFolder(const std::string& path) override;
  // Its native paths are the platform's (UTF-8 with "/" on POSIX, UTF-16 on
  // Windows) of its engine paths: the native forms reach the same files, are
  // logged as the engine-path forms of the same path and fail in the same
  // ways. A native name that Shift-JIS cannot write reaches nothing.
  bool NativePathOf(const std::string& path, NativePath& native) override;
  bool ReadIfPresentAt(const NativePath& path, std::string& bytes) override;
  bool ReplaceAt(const NativePath& path, std::string_view bytes, Persistence persistence) override;
  bool StampAt(const NativePath& path, FileStamp& stamp) override;
  bool RemoveAt(const NativePath& path) override;
  // A reader of the file's content as it is when it is opened. Through
  // them, a read-only file is refused as Replace refuses it.
  std::unique_ptr<FileReader> OpenAt(const NativePath& path) override;
  FileChange OverwriteAt(const NativePath& path, long long offset, std::string_view bytes) override;
  FileChange ReplaceWithAt(const NativePath& path, const ContentSource& source) override;

  // The operations since the last ClearLog, in order: the n-th is log()[n - 1];
  // always empty with OperationLog::None.
  const std::vector<LoggedOperation>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // The n-th operation from now (1 for the next one) fails by `fault`, when
  // that is a way it can fail (FaultsOf); otherwise it succeeds.
  void FailOperation(std::size_t n, Fault fault);

  // For setting up and checking, neither counted nor failed. Paths as the
  // engine's.
  // Makes the file hold `bytes`, with the folders it names; false when a
  // folder or read-only file is in the way.
  bool Write(const std::string& path, std::string_view bytes);
  // Makes a file or folder read-only (or writable again); false when nothing
  // is there. A read-only folder refuses new files and folders.
  bool SetReadOnly(const std::string& path, bool readOnly);
  // Called for every file and folder by its path from the root as spelled
  // ("a\b\FILE.txt", a folder's with a trailing "\"), with a file's content
  // (null for a folder). Both are valid during the call only.
  using EntryVisitor = std::function<void(std::string_view path, const std::string* bytes)>;
  // Visits every file and folder, a folder before what it holds, without
  // copying a file's content.
  void Visit(const EntryVisitor& visit) const;
  // Every file with its content, by its path from the root as spelled.
  std::map<std::string, std::string> Files() const;
  // Every folder, by its path from the root as spelled, with a trailing "\".
  std::vector<std::string> Folders() const;
  // Removes everything under the root but the file or folder named `kept`
  // (as spelled), when it is given.
  void Clear(std::string_view kept = {});

 private:
  struct Node;

  // Logs the operation; the fault it must show, if it is the one chosen.
  std::optional<Fault> Logged(Operation operation, const std::string& path,
                              Persistence persistence = Persistence::Written);
  // Splits `path` into components_; false when it cannot be mapped.
  bool Parse(std::string_view path);
  // The node the first `count` of components_ lead to; null when they lead
  // nowhere (a missing name, or a name after a file's).
  Node* Walk(std::size_t count);
  Node* Find(const std::string& path);
  // The writable file at the native path `path`; null where none is there.
  Node* WritableFile(const std::string& enginePath);
  // Visits what `folder` holds; `path` is the folder's, and is given back so.
  static void Visit(const Node& folder, std::string& path, const EntryVisitor& visit);

  std::unique_ptr<Node> root_;
  OperationLog operationLog_;
  std::vector<LoggedOperation> log_;
  std::size_t counted_ = 0;  // operations since this object was made
  std::size_t faultAt_ = 0;  // the one that fails, in that count; 0: none
  long long writes_ = 0;     // files written, set up or through the seam: a file's stamp
  Fault fault_ = Fault::Unreadable;
  // Reused by every lookup, so that one costs no allocation.
  std::vector<std::string_view> components_;
  std::vector<Node*> trail_;
};

}  // namespace rbtk::testing
