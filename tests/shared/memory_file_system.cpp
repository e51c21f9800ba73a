#include "memory_file_system.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "sjis_text.h"

namespace rbtk::testing {

struct MemoryFileSystem::Node {
  bool folder = false;
  bool readOnly = false;
  std::string bytes;
  std::map<std::string, Node, std::less<>> entries;  // by name as spelled
};

namespace {

// A name as POSIX file systems limit it: 255 bytes of UTF-8, where a
// double-byte character or half-width katakana takes three.
constexpr std::size_t kNameMax = 255;

std::size_t Utf8Length(std::string_view name) {
  std::size_t length = 0;
  for (std::size_t pos = 0; pos < name.size(); pos += CharLength(name, pos)) {
    auto byte = static_cast<unsigned char>(name[pos]);
    length += byte < 0x80 ? 1 : 3;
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
  for (std::size_t pos = 0; pos < path.size(); pos += CharLength(path, pos)) {
    auto byte = static_cast<unsigned char>(path[pos]);
    if (byte == 0) return false;
    if (IsLeadByte(byte)) {
      if (pos + 1 >= path.size()) return false;
      auto second = static_cast<unsigned char>(path[pos + 1]);
      if (second < 0x40 || second == 0x7F || second > 0xFC) return false;
    } else if (byte == '\\') {
      components.push_back(path.substr(start, pos - start));
      start = pos + 1;
    }
  }
  components.push_back(path.substr(start));
  return true;
}

// The same name but for the letter case of ASCII letters; the second byte of
// a double-byte character is no letter.
bool SameFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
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
  if (path.size() < kMark.size() + kRandom) return false;
  std::string_view end = path.substr(path.size() - kRandom - kMark.size());
  return end.substr(0, kMark.size()) == kMark &&
         std::all_of(end.begin() + kMark.size(), end.end(),
                     [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); });
}

std::vector<Fault> FaultsOf(const LoggedOperation& operation) {
  switch (operation.operation) {
    case Operation::Kind: return {};
    case Operation::Read:
    case Operation::ReadIfPresent: return {Fault::Unreadable};
    case Operation::MakeFolder: return {Fault::FolderRefused};
    case Operation::Replace: {
      std::vector<Fault> faults = {Fault::TemporaryRefused, Fault::TemporaryCut, Fault::TemporaryUnsaved,
                                   Fault::RenameRefused};
      if (operation.persistence == Persistence::Forced) faults.push_back(Fault::FolderNotForced);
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
  auto exact = entries.find(name);
  if (exact != entries.end()) return exact;
  return std::find_if(entries.begin(), entries.end(),
                      [name](const auto& entry) { return SameFolded(entry.first, name); });
}

}  // namespace

MemoryFileSystem::MemoryFileSystem() : root_(std::make_unique<Node>()) { root_->folder = true; }
MemoryFileSystem::~MemoryFileSystem() = default;

void MemoryFileSystem::FailOperation(std::size_t n, Fault fault) {
  faultAt_ = counted_ + n;
  fault_ = fault;
}

std::optional<Fault> MemoryFileSystem::Logged(Operation operation, const std::string& path,
                                              Persistence persistence) {
  log_.push_back({operation, path, persistence});
  if (++counted_ != faultAt_) return std::nullopt;
  std::vector<Fault> possible = FaultsOf(log_.back());
  if (std::find(possible.begin(), possible.end(), fault_) == possible.end()) return std::nullopt;
  return fault_;
}

bool MemoryFileSystem::Parse(std::string_view path) { return Components(path, components_); }

MemoryFileSystem::Node* MemoryFileSystem::Walk(std::size_t count) {
  trail_.assign(1, root_.get());
  for (std::size_t i = 0; i < count; ++i) {
    Node* current = trail_.back();
    if (!current->folder) return nullptr;
    std::string_view component = components_[i];
    if (component.empty() || component == ".") continue;
    if (component == "..") {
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
  Logged(Operation::Kind, path);
  Node* node = Find(path);
  if (!node) return PathKind::Missing;
  return node->folder ? PathKind::Folder : PathKind::File;
}

bool MemoryFileSystem::Read(const std::string& path, std::string& bytes) {
  bool faulted = Logged(Operation::Read, path) == Fault::Unreadable;
  Node* node = Find(path);
  if (faulted || !node || node->folder) return false;
  bytes = node->bytes;
  return true;
}

// As the POSIX one: what cannot be found, or examined, counts as missing.
bool MemoryFileSystem::ReadIfPresent(const std::string& path, std::string& bytes) {
  bool faulted = Logged(Operation::ReadIfPresent, path) == Fault::Unreadable;
  Node* node = Find(path);
  bytes.clear();
  if (!node) return true;
  if (faulted || node->folder) return false;
  bytes = node->bytes;
  return true;
}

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
  std::string name(existed ? std::string_view(existing->first) : written);

  std::string temporary = name + ".rbtk-" + std::to_string(100000 + ++temporaries_ % 900000);
  if (fault == Fault::TemporaryRefused || folder->readOnly || Utf8Length(temporary) > kNameMax) {
    if (!existed) return false;
    existing->second.bytes = bytes;
    return true;
  }
  Node& complete = folder->entries[temporary];
  complete.bytes = fault == Fault::TemporaryCut ? bytes.substr(0, bytes.size() / 2) : bytes;
  if (fault == Fault::TemporaryCut || fault == Fault::TemporaryUnsaved || fault == Fault::RenameRefused) {
    folder->entries.erase(temporary);
    return false;
  }
  folder->entries[name] = std::move(complete);
  folder->entries.erase(temporary);
  return fault != Fault::FolderNotForced;
}

bool MemoryFileSystem::MakeFolder(const std::string& path) {
  bool faulted = Logged(Operation::MakeFolder, path) == Fault::FolderRefused;
  if (!Parse(path)) return false;
  while (components_.size() > 1 && components_.back().empty()) components_.pop_back();
  std::string_view name = components_.back();
  Node* parent = Walk(components_.size() - 1);
  if (faulted || IsSpecial(name) || !parent || !parent->folder || parent->readOnly ||
      FindEntry(parent->entries, name) != parent->entries.end() || Utf8Length(name) > kNameMax) {
    return false;
  }
  parent->entries[std::string(name)].folder = true;
  return true;
}

bool MemoryFileSystem::Write(const std::string& path, std::string_view bytes) {
  if (!Parse(path) || IsSpecial(components_.back())) return false;
  Node* current = root_.get();
  for (std::size_t i = 0; i + 1 < components_.size(); ++i) {
    if (components_[i].empty()) continue;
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
  return true;
}

bool MemoryFileSystem::SetReadOnly(const std::string& path, bool readOnly) {
  Node* node = Find(path);
  if (!node) return false;
  node->readOnly = readOnly;
  return true;
}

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

void MemoryFileSystem::Clear() { root_->entries.clear(); }

}  // namespace rbtk::testing
