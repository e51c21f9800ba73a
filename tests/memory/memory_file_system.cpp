/*
 * Keeps a tree of files and folders in memory, with engine paths that ignore ASCII case, and can
 * make a chosen operation fail on purpose. The operations under test first pass through Logged,
 * which records and counts them and says whether the fault armed by FailOperation strikes. They
 * then split the path with Components and follow it from the root with Walk. Write, SetReadOnly,
 * Clear and the listings bypass the log, so setting up or inspecting the tree never shifts the
 * count.
 */
#include "memory_file_system.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "sjis_text.h"

namespace rbtk::testing {

// One entry of the tree. The flag decides what it is: a folder uses entries, a file uses bytes. A
// default node is therefore an empty, writable file.
struct MemoryFileSystem::Node {
  bool folder = false;
  bool readOnly = false;
  std::string bytes;
  std::map<std::string, Node> entries;  // by name as spelled
};

namespace {

// A name as POSIX file systems limit it: 255 bytes of UTF-8, where a
// double-byte character or half-width katakana takes three.
constexpr std::size_t kNameMax = 255;

std::size_t Utf8Length(std::string_view name) {
  std::size_t length = 0;
  for (std::size_t pos = 0; pos < name.size(); pos += CharLength(name, pos)) {
    auto byte = static_cast<unsigned char>(name[pos]);
    // Three bytes per character above ASCII, so 85 double-byte characters already fill the 255
    // allowed.
    length += byte < 0x80 ? 1 : 3;
  }
  return length;
}

// The components of an engine path; false when it cannot be mapped to a
// native one: empty, a NUL byte, or a lead byte without its second byte.
bool Components(const std::string& path, std::vector<std::string>& components) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  components.clear();
  std::size_t start = 0;
  // The loop runs one step past the last byte so that the final component is pushed too: "a\b\"
  // gives "a", "b" and an empty one. Stepping by whole characters keeps a second byte of 5C from
  // being taken for a separator.
  for (std::size_t pos = 0; pos <= path.size(); pos += pos < path.size() ? CharLength(path, pos) : 1) {
    if (pos < path.size() && IsLeadByte(static_cast<unsigned char>(path[pos]))) {
      if (pos + 1 >= path.size()) return false;
      auto second = static_cast<unsigned char>(path[pos + 1]);
      if (second < 0x40 || second == 0x7F || second > 0xFC) return false;
    }
    if (pos == path.size() || path[pos] == '\\') {
      components.push_back(path.substr(start, pos - start));
      start = pos + 1;
    }
  }
  return true;
}

// ASCII letters in lower case; the second byte of a double-byte character is
// left as it is, as it is no letter.
std::string FoldedCase(std::string_view name) {
  std::string folded(name);
  for (std::size_t pos = 0; pos < folded.size(); pos += CharLength(folded, pos)) {
    if (folded[pos] >= 'A' && folded[pos] <= 'Z') folded[pos] = static_cast<char>(folded[pos] - 'A' + 'a');
  }
  return folded;
}

bool IsSpecial(const std::string& component) { return component.empty() || component == "." || component == ".."; }

}  // namespace

// The faults that can strike an operation. Logged drops an armed fault that is not in this list.
std::vector<Fault> FaultsOf(const LoggedOperation& operation) {
  switch (operation.operation) {
    case Operation::Kind: return {};
    case Operation::Read:
    case Operation::ReadIfPresent: return {Fault::Unreadable};
    case Operation::MakeFolder: return {Fault::FolderRefused};
    case Operation::Replace: {
      std::vector<Fault> faults = {Fault::TemporaryRefused, Fault::TemporaryCut, Fault::TemporaryUnsaved,
                                   Fault::RenameRefused};
      // Only a forced Replace has a folder to flush, so only there can the flush fail.
      if (operation.persistence == Persistence::Forced) faults.push_back(Fault::FolderNotForced);
      return faults;
    }
  }
  return {};
}

struct MemoryFileSystem::Place {
  Node* folder = nullptr;  // null: the path leads nowhere
  std::string name;        // the last component, as written
};

namespace {

template <typename NodeT>
NodeT* FindEntry(NodeT& folder, const std::string& name) {
  // The exact spelling is tried first as the cheap lookup; only then are all names compared with
  // their case folded.
  auto exact = folder.entries.find(name);
  if (exact != folder.entries.end()) return &exact->second;
  std::string folded = FoldedCase(name);
  for (auto& [spelling, entry] : folder.entries) {
    if (FoldedCase(spelling) == folded) return &entry;
  }
  return nullptr;
}

// The name under which the entry is stored, or the given one when there is none. Writing to
// "A.TXT" where "a.txt" exists thus keeps "a.txt" and adds no second entry.
template <typename NodeT>
std::string SpellingOf(NodeT& folder, const std::string& name) {
  NodeT* entry = FindEntry(folder, name);
  if (!entry) return name;
  for (auto& [spelling, candidate] : folder.entries) {
    if (&candidate == entry) return spelling;
  }
  return name;
}

// The node at the end of `components`, from `root`; null when it leads
// nowhere (a missing name, or a name after a file's).
template <typename NodeT>
NodeT* Walk(NodeT& root, const std::vector<std::string>& components, std::size_t count) {
  // The nodes passed so far, so that ".." can step back. At the root ".." stays there, and "x\.."
  // still needs x to exist.
  std::vector<NodeT*> trail = {&root};
  for (std::size_t i = 0; i < count; ++i) {
    NodeT* current = trail.back();
    if (!current->folder) return nullptr;
    const std::string& component = components[i];
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (trail.size() > 1) trail.pop_back();
      continue;
    }
    NodeT* entry = FindEntry(*current, component);
    if (!entry) return nullptr;
    trail.push_back(entry);
  }
  return trail.back();
}

template <typename NodeT>
NodeT* Find(NodeT& root, const std::string& path) {
  std::vector<std::string> components;
  return Components(path, components) ? Walk(root, components, components.size()) : nullptr;
}

}  // namespace

MemoryFileSystem::MemoryFileSystem() : root_(std::make_unique<Node>()) { root_->folder = true; }
// Defined here because destroying the unique_ptr needs the complete Node.
MemoryFileSystem::~MemoryFileSystem() = default;

// Counts from now: 1 strikes the next logged operation. Only one fault is armed at a time, so a
// later call replaces it.
void MemoryFileSystem::FailOperation(std::size_t n, Fault fault) {
  faultAt_ = counted_ + n;
  fault_ = fault;
}

std::optional<Fault> MemoryFileSystem::Logged(LoggedOperation operation) {
  // Asked before the operation is moved into the log.
  std::vector<Fault> possible = FaultsOf(operation);
  log_.push_back(std::move(operation));
  if (++counted_ != faultAt_ || std::find(possible.begin(), possible.end(), fault_) == possible.end()) {
    return std::nullopt;
  }
  return fault_;
}

PathKind MemoryFileSystem::Kind(const std::string& path) {
  // Cannot fail, yet it counts, so it moves the position at which an armed fault strikes.
  Logged({Operation::Kind, path});
  Node* node = Find(*root_, path);
  if (!node) return PathKind::Missing;
  return node->folder ? PathKind::Folder : PathKind::File;
}

bool MemoryFileSystem::Read(const std::string& path, std::string& bytes) {
  bool faulted = Logged({Operation::Read, path}) == Fault::Unreadable;
  Node* node = Find(*root_, path);
  if (faulted || !node || node->folder) return false;
  bytes = node->bytes;
  return true;
}

// As the POSIX one: what cannot be found, or examined, counts as missing.
bool MemoryFileSystem::ReadIfPresent(const std::string& path, std::string& bytes) {
  bool faulted = Logged({Operation::ReadIfPresent, path}) == Fault::Unreadable;
  Node* node = Find(*root_, path);
  bytes.clear();
  // Tested before the fault: a missing file gives true and empty bytes even when the operation was
  // to be unreadable.
  if (!node) return true;
  if (faulted || node->folder) return false;
  bytes = node->bytes;
  return true;
}

// Splits a path into its existing parent folder and its last name, which need not exist yet.
MemoryFileSystem::Place MemoryFileSystem::PlaceOf(const std::string& path) {
  std::vector<std::string> components;
  Place place;
  if (!Components(path, components)) return place;
  // A folder may be named with a trailing "\"; a file may not (Replace
  // checks that the name is no special one).
  place.name = components.back();
  Node* folder = Walk(*root_, components, components.size() - 1);
  if (folder && folder->folder) place.folder = folder;
  return place;
}

bool MemoryFileSystem::Replace(const std::string& path, std::string_view bytes, Persistence persistence) {
  std::optional<Fault> fault = Logged({Operation::Replace, path, persistence});
  Place place = PlaceOf(path);
  if (!place.folder || IsSpecial(place.name)) return false;
  Node& folder = *place.folder;
  Node* existing = FindEntry(folder, place.name);
  if (existing && (existing->folder || existing->readOnly)) return false;
  std::string name = SpellingOf(folder, place.name);

  // The suffix is always 12 bytes, as the number stays within 100000 to 999999. A name of more
  // than 243 bytes in UTF-8 therefore has no room for a temporary file.
  std::string temporary = name + ".rbtk-" + std::to_string(100000 + ++temporaries_ % 900000);
  if (fault == Fault::TemporaryRefused || folder.readOnly || Utf8Length(temporary) > kNameMax) {
    // Without a temporary file an existing one is overwritten in place and counts as written; a
    // new one cannot be made.
    if (!existing) return false;
    existing->bytes = bytes;
    return true;
  }
  Node& written = folder.entries[temporary];
  written.bytes = fault == Fault::TemporaryCut ? bytes.substr(0, bytes.size() / 2) : bytes;
  // These faults remove the temporary file and leave the old content untouched.
  if (fault == Fault::TemporaryCut || fault == Fault::TemporaryUnsaved || fault == Fault::RenameRefused) {
    folder.entries.erase(temporary);
    return false;
  }
  // A map keeps its references valid on insertion, so `written` still stands when `name` is new.
  folder.entries[name] = std::move(written);
  folder.entries.erase(temporary);
  // When the folder is not forced, the call reports failure although the new content is already in
  // place.
  return fault != Fault::FolderNotForced;
}

bool MemoryFileSystem::MakeFolder(const std::string& path) {
  bool faulted = Logged({Operation::MakeFolder, path}) == Fault::FolderRefused;
  std::vector<std::string> components;
  if (!Components(path, components)) return false;
  while (components.size() > 1 && components.back().empty()) components.pop_back();
  const std::string& name = components.back();
  Node* parent = Walk(*root_, components, components.size() - 1);
  // The parent must exist, since just one level is made. A name already taken, by a file or in
  // another letter case, is refused.
  if (faulted || IsSpecial(name) || !parent || !parent->folder || parent->readOnly ||
      FindEntry(*parent, name) || Utf8Length(name) > kNameMax) {
    return false;
  }
  parent->entries[name].folder = true;
  return true;
}

// Puts a file in place directly, making missing folders on the way. Those stay even when a later
// component is refused.
bool MemoryFileSystem::Write(const std::string& path, std::string_view bytes) {
  std::vector<std::string> components;
  if (!Components(path, components)) return false;
  Node* current = root_.get();
  for (std::size_t i = 0; i + 1 < components.size(); ++i) {
    if (components[i].empty()) continue;
    if (IsSpecial(components[i])) return false;
    Node* entry = FindEntry(*current, components[i]);
    if (!entry) {
      entry = &current->entries[components[i]];
      entry->folder = true;
    }
    if (!entry->folder) return false;
    current = entry;
  }
  if (IsSpecial(components.back())) return false;
  // Creates the entry when absent; a fresh one is a writable file and passes the next check.
  Node& file = current->entries[SpellingOf(*current, components.back())];
  if (file.folder || file.readOnly) return false;
  file.bytes = bytes;
  return true;
}

// On a folder this stops new entries through Replace and MakeFolder, while Replace can still
// overwrite its files in place.
bool MemoryFileSystem::SetReadOnly(const std::string& path, bool readOnly) {
  Node* node = Find(*root_, path);
  if (!node) return false;
  node->readOnly = readOnly;
  return true;
}

// Walks depth first, a folder before its contents; a null list is not filled.
void MemoryFileSystem::Collect(const Node& folder, const std::string& prefix, std::map<std::string, std::string>* files,
                               std::vector<std::string>* folders) {
  for (const auto& [name, entry] : folder.entries) {
    if (!entry.folder) {
      if (files) files->emplace(prefix + name, entry.bytes);
      continue;
    }
    if (folders) folders->push_back(prefix + name + "\\");
    Collect(entry, prefix + name + "\\", files, folders);
  }
}

std::map<std::string, std::string> MemoryFileSystem::Files() const {
  std::map<std::string, std::string> files;
  Collect(*root_, "", &files, nullptr);
  return files;
}

std::vector<std::string> MemoryFileSystem::Folders() const {
  std::vector<std::string> folders;
  Collect(*root_, "", nullptr, &folders);
  return folders;
}

// Empties the tree only: the log, the count and an armed fault remain.
void MemoryFileSystem::Clear() { root_->entries.clear(); }

}  // namespace rbtk::testing
