#include "music_scan.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include "cue_sheets_beside.h"
#include "folder_identity.h"
#include "in_place_write.h"
#include "reads_in_order.h"

namespace rbtk {
namespace {

namespace fs = std::filesystem;

// The formats that the tag reader takes. A file with another extension
// (cover.jpg, an .lrc) is neither opened nor reported.
constexpr std::array<std::string_view, 13> kAudioExtensions = {
    ".mp3", ".flac", ".ogg", ".oga", ".opus", ".m4a", ".mp4", ".wma", ".wav", ".aif", ".aiff", ".ape", ".wv",
};

bool HasAudioExtension(const NativePath& path) {
  return std::any_of(kAudioExtensions.begin(), kAudioExtensions.end(),
                     [&](std::string_view audio) { return HasExtension(path, audio); });
}

class FolderWalk {
 public:
  FolderWalk(ScanProgress& progress, MusicLibrary& library) : library_(library), reads_(progress, library) {}

  // False when progress stopped the walk.
  bool Walk(const NativePath& folder) {
    const std::optional<FolderIdentity> identity = IdentityOf(folder);
    const bool walked = identity ? WalkFolder(folder, *identity) : Unread(folder, UnreadReason::FolderUnread);
    return walked && reads_.Finish();
  }
  // The cue sheets that the walk found, in its order.
  const std::vector<NativePath>& CueSheets() const { return cueSheets_; }

 private:
  // The folder's entries in the order of their names, so that every scan of
  // the same folder finds the same files in the same order.
  std::vector<fs::directory_entry> Entries(const NativePath& folder, bool& listed) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
      entries.push_back(*it);
    }
    listed = !error;
    // All in one folder: their whole paths compare as their names do.
    std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
      return a.path().native() < b.path().native();
    });
    return entries;
  }

  bool WalkFolder(const NativePath& folder, const FolderIdentity& identity) {
    visited_.insert(identity);
    ancestors_.push_back(identity);
    const bool walked = WalkEntries(folder);
    ancestors_.pop_back();
    return walked;
  }

  bool WalkEntries(const NativePath& folder) {
    bool listed = true;
    const std::vector<fs::directory_entry> entries = Entries(folder, listed);
    if (!listed && !Unread(folder, UnreadReason::FolderUnread)) return false;
    // What a run that stopped midway left here is mended before a file of
    // the folder is read; a file that cannot be is passed over.
    std::vector<NativePath> paths(entries.size());
    std::transform(entries.begin(), entries.end(), paths.begin(), [](const fs::directory_entry& entry) { return entry.path(); });
    const std::vector<NativePath> halfWritten = MendInterruptedWrites(paths);
    for (const fs::directory_entry& entry : entries) {
      // Through links. The listing says what an entry is without a look at
      // it, unless the entry is a link.
      std::error_code error;
      const bool isFolder = entry.is_directory(error);
      const bool loops = error == std::errc::too_many_symbolic_link_levels;
      bool goOn = true;
      if (isFolder) {
        goOn = WalkSubfolder(entry.path());
      } else if (HasAudioExtension(entry.path())) {
        const bool mended = std::find(halfWritten.begin(), halfWritten.end(), entry.path()) == halfWritten.end();
        if (error || !mended || !entry.is_regular_file(error)) {
          goOn = reads_.PassOver(entry.path(), loops ? UnreadReason::LinkLoops : UnreadReason::Unreadable, true);
        } else {
          goOn = reads_.Read(entry.path());
        }
      } else if (loops) {
        goOn = Unread(entry.path(), UnreadReason::LinkLoops);
      } else if (HasExtension(entry.path(), ".lrc") && entry.is_regular_file(error)) {
        library_.lrcFiles.push_back(entry.path());
      } else if (HasExtension(entry.path(), ".cue") && entry.is_regular_file(error)) {
        cueSheets_.push_back(entry.path());
      }
      if (!goOn) return false;
    }
    return true;
  }

  // A folder reached a second time is walked once: a link back to a folder
  // above would lead round for ever, and is reported; one to a folder
  // walked elsewhere is passed over.
  bool WalkSubfolder(const NativePath& folder) {
    const std::optional<FolderIdentity> identity = IdentityOf(folder);
    if (!identity) return Unread(folder, UnreadReason::FolderUnread);
    if (std::find(ancestors_.begin(), ancestors_.end(), *identity) != ancestors_.end()) {
      return Unread(folder, UnreadReason::LinkLoops);
    }
    return visited_.count(*identity) != 0 || WalkFolder(folder, *identity);
  }

  // A folder or link passed over, which does not count as a file looked at.
  bool Unread(const NativePath& path, UnreadReason reason) { return reads_.PassOver(path, reason, false); }

  MusicLibrary& library_;  // its LRC files; the readers hand on the rest
  std::vector<NativePath> cueSheets_;
  ReadsInOrder reads_;
  std::set<FolderIdentity> visited_;
  std::vector<FolderIdentity> ancestors_;  // from the music folder down
};

}  // namespace

bool ScanMusicFolder(const NativePath& folder, ScanProgress& progress, MusicLibrary& library) {
  library = MusicLibrary{};
  library.folder = folder;
  FolderWalk walk(progress, library);
  if (!walk.Walk(folder)) return false;
  TakeCueSheets(walk.CueSheets(), library);
  return true;
}

}  // namespace rbtk
