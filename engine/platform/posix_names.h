// Names on POSIX file systems, found as Windows finds them: without regard to
// ASCII letter case. A source CD-ROM mounted here often shows its names in
// another case than the data files write them, and an existing output file
// whose name differs from ours in case only is the one we replace, as on
// Windows.
//
// Finding a name that does not exist as written means reading its folder.
// While remembering (one generation run), each folder is read once at most:
// its listing is kept, and kept current with the files and folders this
// program adds, so that a lookup costs no call to the system. A file that
// another program adds meanwhile in another letter case may then go unseen
// by lookups, and ours is made beside it; reads and writes always go to the
// disk itself.
#pragma once

#include <string>
#include <unordered_map>

namespace rbtk {

class PosixNames {
 public:
  // The native path for `written` (UTF-8, "/" between components): each
  // component as it exists on disk when it exists in any letter case (as
  // written when it exists so), else as written. ".", ".." and empty
  // components stay as they are.
  std::string Find(const std::string& written);

  // This program made a file or folder at `native` (a path Find gave).
  void Added(const std::string& native);
  // ... and the folder made there is empty.
  void AddedFolder(const std::string& native);

  // On: listings are kept from now on. Off: forgotten, and every later
  // lookup reads again what it needs.
  void Remember(bool remember);

 private:
  // The names of one folder, by their ASCII lower-case form.
  using Listing = std::unordered_multimap<std::string, std::string>;

  // `written` is empty (the current folder) or ends with "/"; so does the
  // answer.
  std::string FindFolder(const std::string& written);
  // `name` in the folder `folder` (a native prefix as FindFolder gives).
  std::string FindIn(const std::string& folder, const std::string& name);
  Listing& ListingOf(const std::string& folder);

  bool remembering_ = false;
  std::unordered_map<std::string, std::string> folders_;  // written prefix -> native prefix
  std::unordered_map<std::string, Listing> listings_;     // by native prefix
};

}  // namespace rbtk
