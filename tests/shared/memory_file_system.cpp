/*
 * Keeps a tree of folders and files in memory behind a set of file operations, and can make one
 * chosen operation fail. An operation first passes Logged, which counts it and hands back the
 * planned fault when its turn has come; then Parse splits the path into components_ and Walk
 * follows them down from root_. components_ holds views into the caller's path, and the next
 * lookup overwrites both it and trail_, so neither may be relied on after another lookup. Calls
 * with native paths are turned into engine paths first. A change of a file's bytes takes the next
 * number of writes_, which serves as its modification time.
 */
#include "memory_file_system.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "sjis_text.h"
#ifdef _WIN32
#include "platform/windows_text.h"
#else
#include "platform/posix_text.h"
#endif

namespace rbtk::testing {

struct MemoryFileSystem::Node {
  bool folder = false;
  bool readOnly = false;
  std::string bytes;
  long long written = 0;  // the file system's count of writes when this file was last written
  // std::less<> lets find take a string_view as it is. A map leaves its other nodes in place when
  // one is added, so Node pointers stay good across insertions.
  std::map<std::string, Node, std::less<>> entries;  // by name as spelled
};

namespace {

// A name as POSIX file systems limit it: 255 bytes of UTF-8, where a
// double-byte character or half-width katakana takes three.
constexpr std::size_t kNameMax = 255;
// What Replace's temporary file adds to the name: ".rbtk-" and six digits.
constexpr std::size_t kTemporarySuffix = 12;

// Counts without converting. A folder name of 85 double-byte characters makes 255 and just fits; a
// file name has room for Replace's suffix only up to 81 of them, 243 + 12.
std::size_t Utf8Length(std::string_view name) {
  std::size_t length = 0;
  for (std::size_t pos = 0; pos < name.size();) {
    bool ascii = static_cast<unsigned char>(name[pos]) < 0x80;
    length += ascii ? 1 : 3;
    pos += ascii ? 1 : CharLength(name, pos);
  }
  return length;
}

// The components of an engine path, views into it; false when it cannot be
// mapped to a native one: empty, a NUL byte, or a lead byte without its
// second byte.
bool Components(std::string_view path, std::vector<std::string_view>& components) {
  components.clear();
  if (path.empty()) return false;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < path.size(); ++pos) {
    auto byte = static_cast<unsigned char>(path[pos]);
    if (byte == 0) return false;
    if (byte == '\\') {
      // Doubled and trailing backslashes give empty components, which Walk passes over.
      components.push_back(path.substr(start, pos - start));
      start = pos + 1;
    } else if (byte >= 0x80 && IsLeadByte(byte)) {  // no ASCII byte leads a pair
      if (pos + 1 >= path.size()) return false;
      // Stepping over the second byte here keeps a 5C in it, as in the pair 95 5C, from splitting
      // the path.
      auto second = static_cast<unsigned char>(path[++pos]);
      if (second < 0x40 || second == 0x7F || second > 0xFC) return false;
    }
  }
  // The rest is added even when empty, so after true there is at least one component and callers
  // may use back().
  components.push_back(path.substr(start));
  return true;
}

// The same name but for the letter case of ASCII letters; the second byte of
// a double-byte character is no letter.
bool SameFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
  // Stepping by the characters of a suits b too: all before pos has matched, so both have their
  // character boundaries at the same places.
  for (std::size_t pos = 0; pos < a.size(); pos += CharLength(a, pos)) {
    if (CharLength(a, pos) == 2 ? a.compare(pos, 2, b.substr(pos, 2)) != 0 : lower(a[pos]) != lower(b[pos])) {
      return false;
    }
  }
  return true;
}

bool IsSpecial(std::string_view component) { return component.empty() || component == "." || component == ".."; }

}  // namespace

bool IsTemporaryName(std::string_view path) {
  constexpr std::string_view kMark = ".rbtk-";
  constexpr std::size_t kRandom = 6;
  // A shorter path would make the subtraction below wrap round and substr throw.
  if (path.size() < kMark.size() + kRandom) return false;
  std::string_view end = path.substr(path.size() - kRandom - kMark.size());
  return end.substr(0, kMark.size()) == kMark &&
         std::all_of(end.begin() + kMark.size(), end.end(),
                     [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); });
}

// Logged checks the planned fault against this list, so a fault that an operation acts on must
// also be listed here, or it does not reach that operation.
std::vector<Fault> FaultsOf(const LoggedOperation& operation) {
  switch (operation.operation) {
    case Operation::Kind: return {};
    case Operation::Read:
    case Operation::ReadIfPresent:
    case Operation::Open:
    case Operation::Stamp: return {Fault::Unreadable};
    case Operation::Overwrite: return {Fault::OverwriteRefused, Fault::OverwriteCut, Fault::InUse};
    case Operation::ReplaceWith:
      return {Fault::SourceFails, Fault::TemporaryCut, Fault::TemporaryUnsaved, Fault::RenameRefused,
              Fault::FolderNotForced, Fault::InUse};
    case Operation::MakeFolder:
    case Operation::Remove: return {Fault::FolderRefused};
    case Operation::Replace: {
      std::vector<Fault> faults = {Fault::TemporaryRefused, Fault::TemporaryCut, Fault::TemporaryUnsaved,
                                   Fault::RenameRefused};
      // A plain Written replacement cannot meet this fault.
      if (operation.persistence != Persistence::Written) faults.push_back(Fault::FolderNotForced);
      return faults;
    }
  }
  return {};
}

namespace {

// The entry named `name`: as written when it is there so, else one in
// another letter case; end() when none is.
template <typename Entries>
auto FindEntry(Entries& entries, std::string_view name) {
  // The map's order knows only exact spellings, so the folded search has to go through the entries
  // one by one. Entries are added only after this has found none, so no folder holds two names
  // that differ only in ASCII letter case.
  auto exact = entries.find(name);
  if (exact != entries.end()) return exact;
  return std::find_if(entries.begin(), entries.end(),
                      [name](const auto& entry) { return SameFolded(entry.first, name); });
}

}  // namespace

MemoryFileSystem::MemoryFileSystem(OperationLog log) : root_(std::make_unique<Node>()), operationLog_(log) {
  // Walk goes down only from nodes marked as folders, so without this no path would resolve.
  root_->folder = true;
}
// Defined here because destroying root_ needs the complete Node.
MemoryFileSystem::~MemoryFileSystem() = default;

void MemoryFileSystem::FailOperation(std::size_t n, Fault fault) {
  // Counted from now: after five operations, n = 2 picks the seventh. A new call replaces the
  // earlier plan, and n = 0 picks one already past.
  faultAt_ = counted_ + n;
  fault_ = fault;
}

std::optional<Fault> MemoryFileSystem::Logged(Operation operation, const std::string& path,
                                              Persistence persistence) {
  if (operationLog_ == OperationLog::Kept) log_.push_back({operation, path, persistence});
  // The count goes on even when no log is kept. A planned fault that the operation at its turn
  // cannot meet is dropped, not saved for the next one.
  if (++counted_ != faultAt_) return std::nullopt;
  std::vector<Fault> possible = FaultsOf({operation, std::string(), persistence});
  if (std::find(possible.begin(), possible.end(), fault_) == possible.end()) return std::nullopt;
  return fault_;
}

bool MemoryFileSystem::Parse(std::string_view path) { return Components(path, components_); }

MemoryFileSystem::Node* MemoryFileSystem::Walk(std::size_t count) {
  // The trail holds the nodes from the root to the current one, so that ".." can step back without
  // parent pointers in Node.
  trail_.assign(1, root_.get());
  for (std::size_t i = 0; i < count; ++i) {
    Node* current = trail_.back();
    // Tested before the special components as well, so "a.txt\" finds nothing when a.txt is a
    // file.
    if (!current->folder) return nullptr;
    std::string_view component = components_[i];
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      // At the root, ".." stays at the root.
      if (trail_.size() > 1) trail_.pop_back();
      continue;
    }
    auto entry = FindEntry(current->entries, component);
    if (entry == current->entries.end()) return nullptr;
    trail_.push_back(&entry->second);
  }
  return trail_.back();
}

MemoryFileSystem::Node* MemoryFileSystem::Find(const std::string& path) {
  return Parse(path) ? Walk(components_.size()) : nullptr;
}

PathKind MemoryFileSystem::Kind(const std::string& path) {
  // No fault applies to this operation, but the call still counts towards the one that
  // FailOperation picked.
  Logged(Operation::Kind, path);
  Node* node = Find(path);
  if (!node) return PathKind::Missing;
  return node->folder ? PathKind::Folder : PathKind::File;
}

bool MemoryFileSystem::Read(const std::string& path, std::string& bytes) {
  bool faulted = Logged(Operation::Read, path) == Fault::Unreadable;
  Node* node = Find(path);
  // Failure leaves the caller's bytes as they were, whereas ReadIfPresent empties them.
  if (faulted || !node || node->folder) return false;
  bytes = node->bytes;
  return true;
}

// As the POSIX one: what cannot be found, or examined, counts as missing.
bool MemoryFileSystem::ReadIfPresent(const std::string& path, std::string& bytes) {
  bool faulted = Logged(Operation::ReadIfPresent, path) == Fault::Unreadable;
  Node* node = Find(path);
  bytes.clear();
  // Missing is decided before the fault, so an Unreadable planned for a file that is not there
  // still gives true and empty bytes.
  if (!node) return true;
  if (faulted || node->folder) return false;
  bytes = node->bytes;
  return true;
}

// Acts out writing a temporary file and renaming it over the old one. Where the temporary file
// cannot be made, an existing file is overwritten in place and a new one is refused.
bool MemoryFileSystem::Replace(const std::string& path, std::string_view bytes, Persistence persistence) {
  std::optional<Fault> fault = Logged(Operation::Replace, path, persistence);
  if (!Parse(path)) return false;
  // A name with a trailing "\", "." or ".." is a folder's or nothing.
  std::string_view written = components_.back();
  Node* folder = Walk(components_.size() - 1);
  if (!folder || !folder->folder || IsSpecial(written)) return false;
  auto existing = FindEntry(folder->entries, written);
  bool existed = existing != folder->entries.end();
  if (existed && (existing->second.folder || existing->second.readOnly)) return false;
  std::string_view name = existed ? std::string_view(existing->first) : written;
  // The name must leave room for the suffix: one of 244 bytes is valid in itself, but 244 + 12 is
  // over 255, so an existing file of that name is written in place.
  if (fault == Fault::TemporaryRefused || folder->readOnly || Utf8Length(name) + kTemporarySuffix > kNameMax) {
    if (!existed) return false;
    existing->second.bytes.assign(bytes);
    existing->second.written = ++writes_;
    return true;
  }
  // A temporary file cut short, left unsaved or refused its new name is
  // removed again: the original stays as it was.
  if (fault == Fault::TemporaryCut || fault == Fault::TemporaryUnsaved || fault == Fault::RenameRefused) {
    return false;
  }
  // Only a new file takes the caller's spelling; an existing one keeps its own.
  if (!existed) existing = folder->entries.emplace(std::string(written), Node()).first;
  existing->second.bytes.assign(bytes);
  existing->second.written = ++writes_;
  // With FolderNotForced the new content is already in place when this returns false, so false
  // does not prove that the old content is still there.
  return fault != Fault::FolderNotForced;
}

bool MemoryFileSystem::MakeFolder(const std::string& path) {
  bool faulted = Logged(Operation::MakeFolder, path) == Fault::FolderRefused;
  if (!Parse(path)) return false;
  while (components_.size() > 1 && components_.back().empty()) components_.pop_back();
  // Trailing backslashes are gone by now, so "Lyrics\" makes Lyrics. The parent must exist
  // already: unlike Write, this makes one level only.
  std::string_view name = components_.back();
  Node* parent = Walk(components_.size() - 1);
  // The parent is tested before FindEntry looks into it. A file or folder of the same name in
  // another letter case also refuses the new one.
  if (faulted || IsSpecial(name) || !parent || !parent->folder || parent->readOnly ||
      FindEntry(parent->entries, name) != parent->entries.end() || Utf8Length(name) > kNameMax) {
    return false;
  }
  parent->entries[std::string(name)].folder = true;
  return true;
}

bool MemoryFileSystem::NativePathOf(const std::string& path, NativePath& native) {
  // Only the validity check is wanted here; the components are not used.
  if (!Parse(path)) return false;
#ifdef _WIN32
  std::wstring wide;
  if (!ToWidePath(path, wide)) return false;
  native = wide;
#else
  std::string utf8;
  if (!Recode("UTF-8", "CP932", path, utf8)) return false;
  // Must follow the conversion: in UTF-8 a 5C byte is a backslash and nothing else, while in
  // Shift-JIS it may be half of a character.
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  native = utf8;
#endif
  return true;
}

namespace {

// The engine path of a native one; empty for a name without a Shift-JIS form.
std::string EnginePathOf(const NativePath& native) {
#ifdef _WIN32
  std::string path = FromWide(native.native());
  return path.find('?') == std::string::npos ? path : std::string();
#else
  std::string path;
  if (!Recode("CP932", "UTF-8", native.native(), path)) return {};
  return ReplaceAllWhole(path, "/", "\\");
#endif
}

}  // namespace

bool MemoryFileSystem::ReadIfPresentAt(const NativePath& path, std::string& bytes) {
  // A name that does not convert becomes an empty path, which is logged and then fails Parse: here
  // that reads as a missing file, true with empty bytes, while ReplaceAt returns false.
  return ReadIfPresent(EnginePathOf(path), bytes);
}

bool MemoryFileSystem::ReplaceAt(const NativePath& path, std::string_view bytes, Persistence persistence) {
  return Replace(EnginePathOf(path), bytes, persistence);
}

bool MemoryFileSystem::StampAt(const NativePath& path, FileStamp& stamp) {
  const std::string enginePath = EnginePathOf(path);
  bool faulted = Logged(Operation::Stamp, enginePath) == Fault::Unreadable;
  Node* node = Find(enginePath);
  if (faulted || !node || node->folder) return false;
  stamp.size = static_cast<long long>(node->bytes.size());
  // A write count, not a time: two writes in quick succession still give different stamps, even at
  // the same size.
  stamp.modified = node->written;
  return true;
}

bool MemoryFileSystem::RemoveAt(const NativePath& path) {
  const std::string enginePath = EnginePathOf(path);
  bool faulted = Logged(Operation::Remove, enginePath) == Fault::FolderRefused;
  if (faulted || !Parse(enginePath)) return false;
  Node* folder = Walk(components_.size() - 1);
  if (!folder || !folder->folder || folder->readOnly) return false;
  // An empty, "." or ".." last component finds nothing, since no entry is stored under such a
  // name.
  auto file = FindEntry(folder->entries, components_.back());
  if (file == folder->entries.end() || file->second.folder || file->second.readOnly) return false;
  folder->entries.erase(file);
  return true;
}

std::size_t StringReader::ReadAt(long long offset, char* buffer, std::size_t length) {
  if (offset < 0 || offset >= Size()) return 0;
  // copy stops at the string's end: of 10 bytes, offset 8 and length 4 give 2.
  return bytes_.copy(buffer, length, static_cast<std::size_t>(offset));
}

// Only the file's own read-only mark counts here, not its folder's.
MemoryFileSystem::Node* MemoryFileSystem::WritableFile(const std::string& enginePath) {
  Node* node = Find(enginePath);
  return node && !node->folder && !node->readOnly ? node : nullptr;
}

std::unique_ptr<FileReader> MemoryFileSystem::OpenAt(const NativePath& path) {
  const std::string enginePath = EnginePathOf(path);
  const bool faulted = Logged(Operation::Open, enginePath) == Fault::Unreadable;
  const Node* node = Find(enginePath);
  if (faulted || !node || node->folder) return nullptr;
  return std::make_unique<StringReader>(node->bytes);
}

FileChange MemoryFileSystem::OverwriteAt(const NativePath& path, long long offset, std::string_view bytes) {
  const std::string enginePath = EnginePathOf(path);
  const std::optional<Fault> fault = Logged(Operation::Overwrite, enginePath);
  Node* file = WritableFile(enginePath);
  // The sign is tested before the cast, which would turn a negative offset into a huge one. The
  // range must lie within the file, so an overwrite does not change its size.
  if (!file || fault == Fault::OverwriteRefused || offset < 0 ||
      static_cast<std::size_t>(offset) + bytes.size() > file->bytes.size()) {
    return FileChange::Failed;
  }
  if (fault == Fault::InUse) return FileChange::InUse;
  // A write that stops midway stops at a sector's end (512 bytes from the
  // file's start): the kernel copies it a page at a time, a disk writes
  // whole sectors.
  constexpr long long kSector = 512;
  if (fault == Fault::OverwriteCut) {
    const long long middle = offset + static_cast<long long>(bytes.size() / 2);
    // At offset 100 with 2,000 bytes the middle is 1,100, its sector starts at 1,024, and 924
    // bytes are written. At offset 600 with 100 bytes the sector starts at 512, before the offset,
    // so max makes it none.
    bytes = bytes.substr(0, static_cast<std::size_t>(std::max(middle / kSector * kSector - offset, 0LL)));
  }
  file->bytes.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
  file->written = ++writes_;
  // After a cut, Failed goes with a file that may be partly new and a stamp that has changed.
  return fault == Fault::OverwriteCut ? FileChange::Failed : FileChange::Made;
}

// The new content is taken whole from the source before it replaces the
// old, as a temporary file would hold it.
FileChange MemoryFileSystem::ReplaceWithAt(const NativePath& path, const ContentSource& source) {
  const std::string enginePath = EnginePathOf(path);
  const std::optional<Fault> fault = Logged(Operation::ReplaceWith, enginePath);
  // This pointer is held while the source runs, so the source must not remove the file from the
  // tree.
  Node* file = WritableFile(enginePath);
  if (!file) return FileChange::Failed;
  if (fault == Fault::InUse) return FileChange::InUse;
  std::string content;
  std::string piece;
  bool first = true;
  for (;;) {
    // Strikes only once a piece has been taken, so the failure comes midway. A source whose first
    // piece is empty ends the loop before this fault or TemporaryCut can show.
    if (fault == Fault::SourceFails && !first) return FileChange::Failed;
    if (!source(piece)) return FileChange::Failed;
    if (piece.empty()) break;
    if (fault == Fault::TemporaryCut) return FileChange::Failed;
    content += piece;
    first = false;
  }
  if (fault == Fault::TemporaryUnsaved || fault == Fault::RenameRefused) return FileChange::Failed;
  // The file is first touched here, so the failures above leave its bytes and stamp alone.
  file->bytes = std::move(content);
  file->written = ++writes_;
  return FileChange::Made;
}

// Puts a file in place directly: nothing is logged, counted or made to fail, and missing folders
// on the way are created. It heeds a file's read-only mark but not a folder's.
bool MemoryFileSystem::Write(const std::string& path, std::string_view bytes) {
  if (!Parse(path) || IsSpecial(components_.back())) return false;
  Node* current = root_.get();
  for (std::size_t i = 0; i + 1 < components_.size(); ++i) {
    if (components_[i].empty()) continue;
    // Empty components were skipped above, so this refuses "." and "..", which Walk would follow.
    // Folders created before a refusal stay.
    if (IsSpecial(components_[i])) return false;
    auto entry = FindEntry(current->entries, components_[i]);
    if (entry == current->entries.end()) {
      entry = current->entries.emplace(std::string(components_[i]), Node()).first;
      entry->second.folder = true;
    }
    if (!entry->second.folder) return false;
    current = &entry->second;
  }
  auto file = FindEntry(current->entries, components_.back());
  if (file == current->entries.end()) file = current->entries.emplace(std::string(components_.back()), Node()).first;
  if (file->second.folder || file->second.readOnly) return false;
  file->second.bytes = bytes;
  file->second.written = ++writes_;
  return true;
}

bool MemoryFileSystem::SetReadOnly(const std::string& path, bool readOnly) {
  // Takes files and folders alike, without logging or counting.
  Node* node = Find(path);
  if (!node) return false;
  node->readOnly = readOnly;
  return true;
}

// One path buffer serves the whole descent, so a visitor must copy the view it gets to keep it. A
// folder comes before its contents, with a trailing backslash and null for the bytes.
void MemoryFileSystem::Visit(const Node& folder, std::string& path, const EntryVisitor& visit) {
  std::size_t length = path.size();
  for (const auto& [name, entry] : folder.entries) {
    path += name;
    if (entry.folder) {
      path += '\\';
      visit(path, nullptr);
      Visit(entry, path, visit);
    } else {
      visit(path, &entry.bytes);
    }
    // Takes off the name, and a folder's backslash, before the next entry.
    path.resize(length);
  }
}

void MemoryFileSystem::Visit(const EntryVisitor& visit) const {
  std::string path;
  // The root itself is not visited, and paths carry no leading backslash: "Lyrics\a.txt".
  Visit(*root_, path, visit);
}

std::map<std::string, std::string> MemoryFileSystem::Files() const {
  std::map<std::string, std::string> files;
  Visit([&files](std::string_view path, const std::string* bytes) {
    if (bytes) files.emplace(path, *bytes);
  });
  return files;
}

std::vector<std::string> MemoryFileSystem::Folders() const {
  std::vector<std::string> folders;
  Visit([&folders](std::string_view path, const std::string* bytes) {
    if (!bytes) folders.emplace_back(path);
  });
  return folders;
}

void MemoryFileSystem::Clear(std::string_view kept) {
  for (auto entry = root_->entries.begin(); entry != root_->entries.end();) {
    // kept spares one entry of the root with all that is in it, and must match its spelling
    // exactly, letter case included. Counts and log go on as they were.
    entry = kept.empty() || entry->first != kept ? root_->entries.erase(entry) : std::next(entry);
  }
}

}  // namespace rbtk::testing
