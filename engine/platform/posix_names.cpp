#include "posix_names.h"

#include <dirent.h>
#include <sys/stat.h>

namespace rbtk {
namespace {

std::string AsciiLowerCase(const std::string& name) {
  std::string lower = name;
  for (char& ch : lower) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return lower;
}

bool Exists(const std::string& native) {
  struct stat info;
  return lstat(native.c_str(), &info) == 0;
}

// "a/b/" and "c" of "a/b/c"; the folder is empty for a bare name.
void Split(const std::string& path, std::string& folder, std::string& name) {
  std::size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  name = path.substr(folder.size());
}

// The name of `name` in `listing`: itself when it is there as written, else
// one of the spellings there, else nothing.
const std::string* Spelling(const std::unordered_multimap<std::string, std::string>& listing,
                            const std::string& name) {
  auto [first, last] = listing.equal_range(AsciiLowerCase(name));
  for (auto entry = first; entry != last; ++entry) {
    if (entry->second == name) return &entry->second;
  }
  return first == last ? nullptr : &first->second;
}

}  // namespace

std::string PosixNames::Find(const std::string& written) {
  std::string folder;
  std::string name;
  Split(written, folder, name);
  std::string native = FindFolder(folder);
  native += FindIn(native, name);
  if (!remembering_) listings_.clear();
  return native;
}

std::string PosixNames::FindFolder(const std::string& written) {
  if (written.empty() || written == "/") return written;
  if (remembering_) {
    auto known = folders_.find(written);
    if (known != folders_.end()) return known->second;
  }
  std::string native;
  if (Exists(written)) {
    native = written;
  } else {
    std::string parent;
    std::string name;
    Split(written.substr(0, written.size() - 1), parent, name);
    native = FindFolder(parent);
    native += FindIn(native, name);
    native += '/';
  }
  if (remembering_) folders_.emplace(written, native);
  return native;
}

std::string PosixNames::FindIn(const std::string& folder, const std::string& name) {
  if (name.empty() || name == "." || name == "..") return name;
  // Outside a run most names exist as written: then no folder is read.
  if (!remembering_ && Exists(folder + name)) return name;
  const std::string* spelling = Spelling(ListingOf(folder), name);
  return spelling ? *spelling : name;
}

PosixNames::Listing& PosixNames::ListingOf(const std::string& folder) {
  auto [entry, isNew] = listings_.try_emplace(folder);
  if (isNew) {
    // A folder that cannot be read holds nothing to find.
    if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
      while (dirent* found = readdir(dir)) entry->second.emplace(AsciiLowerCase(found->d_name), found->d_name);
      closedir(dir);
    }
  }
  return entry->second;
}

void PosixNames::Added(const std::string& native) {
  std::string folder;
  std::string name;
  Split(native, folder, name);
  auto listing = listings_.find(folder);
  // A folder not read yet shows the name when it is.
  if (listing == listings_.end() || name.empty()) return;
  const std::string* spelling = Spelling(listing->second, name);
  if (!spelling || *spelling != name) listing->second.emplace(AsciiLowerCase(name), name);
}

void PosixNames::AddedFolder(const std::string& native) {
  Added(native);
  if (remembering_ && !native.empty() && native.back() != '/') listings_.insert_or_assign(native + "/", Listing());
}

void PosixNames::Remember(bool remember) {
  remembering_ = remember;
  folders_.clear();
  listings_.clear();
}

}  // namespace rbtk
