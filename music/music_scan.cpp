#include "music_scan.h"

#include <taglib/fileref.h>
#include <taglib/mp4file.h>
#include <taglib/tpropertymap.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "cached_file_stream.h"
#include "folder_identity.h"

namespace rbtk {
namespace {

namespace fs = std::filesystem;

// The formats that the tag reader takes. A file with another extension
// (cover.jpg, an .lrc) is neither opened nor reported.
constexpr std::array<std::string_view, 13> kAudioExtensions = {
    ".mp3", ".flac", ".ogg", ".oga", ".opus", ".m4a", ".mp4", ".wma", ".wav", ".aif", ".aiff", ".ape", ".wv",
};

bool HasAudioExtension(const NativePath& path) {
  const NativePath::string_type extension = path.extension().native();
  using Unit = std::make_unsigned_t<NativePath::value_type>;
  return std::any_of(kAudioExtensions.begin(), kAudioExtensions.end(), [&](std::string_view audio) {
    return extension.size() == audio.size() &&
           std::equal(audio.begin(), audio.end(), extension.begin(), [](char ascii, NativePath::value_type unit) {
             const auto code = static_cast<Unit>(unit);
             return code < 0x80 && std::tolower(code) == ascii;
           });
  });
}

char UpperAscii(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }

// A tag's name with everything but its letters and digits left out, in upper
// case: "CDDB DiscID", "cddb_discid" and "CDDBDISCID" are one name.
std::string TagName(const TagLib::String& key) {
  std::string name;
  for (char ch : key.to8Bit(true)) {
    if (std::isalnum(static_cast<unsigned char>(ch))) name += UpperAscii(ch);
  }
  return name;
}

// Disc and track numbers beyond any disc's stop there, so that they fit.
constexpr unsigned kLargestNumber = 99999;

// The number that a text such as "2" or "2/3" starts with; 0 where none.
int LeadingNumber(std::string_view text) {
  unsigned number = 0;
  for (std::size_t i = 0; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    number = std::min(number * 10 + static_cast<unsigned>(text[i] - '0'), kLargestNumber);
  }
  return static_cast<int>(number);
}

// The disc ID that a value starts with ("5a3c0e12", or a whole CDDB query
// "5a3c0e12 3 150 ..."), in upper case; empty where it starts with none.
std::string DiscIdOf(std::string_view value) {
  const std::size_t end = value.find_first_of(" \t");
  const std::string_view first = value.substr(0, end);
  if (first.size() != 8 || !std::all_of(first.begin(), first.end(), [](char ch) {
        return std::isxdigit(static_cast<unsigned char>(ch));
      })) {
    return {};
  }
  std::string id(first);
  for (char& ch : id) ch = UpperAscii(ch);
  return id;
}

// What a tag named `name` (TagName) says of the file, where the scan uses it.
void TakeTag(const std::string& name, const TagLib::String& text, AudioFile& file) {
  const std::string value = text.to8Bit(true);
  if (name == "ALBUMARTIST" && file.albumArtist.empty()) {
    file.albumArtist = value;
  } else if (name == "DISCNUMBER") {
    file.discNumber = LeadingNumber(value);
  } else if ((name == "DISCID" || name == "CDDBDISCID") && file.discId.empty()) {
    file.discId = DiscIdOf(value);
  }
}

// Reads the tags and headers of the file at `path` into `file`, never its
// audio; the reason where the tag reader does not take it. The name reaches
// TagLib as the platform gives it: bytes here, UTF-16 on Windows.
std::optional<UnreadReason> ReadAudioFile(const NativePath& path, AudioFile& file) {
  CachedFileStream stream(path.c_str());
  if (!stream.isOpen()) return UnreadReason::Unreadable;
  const TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Fast);
  // TagLib's MP3 reader takes a file in which it finds no sound at all (text,
  // for one): only where the headers describe sound is a file audio.
  const TagLib::AudioProperties* audio = ref.audioProperties();
  if (ref.isNull() || !audio || audio->sampleRate() <= 0) return UnreadReason::NotAudio;

  file.path = path;
  file.album = ref.tag()->album().to8Bit(true);
  file.title = ref.tag()->title().to8Bit(true);
  file.trackNumber = static_cast<int>(std::min(ref.tag()->track(), kLargestNumber));
  file.milliseconds = audio->lengthInMilliseconds();
  for (const auto& [key, values] : ref.file()->properties()) {
    if (!values.isEmpty()) TakeTag(TagName(key), values.front(), file);
  }
  // What iTunes' own kind of tag holds ("----:com.apple.iTunes:DISCID"):
  // TagLib's property map leaves out the names it does not know.
  if (const auto* mp4 = dynamic_cast<const TagLib::MP4::File*>(ref.file()); mp4 && mp4->hasMP4Tag()) {
    for (const auto& [key, item] : mp4->tag()->itemMap()) {
      const TagLib::StringList values = item.toStringList();
      if (key.startsWith("----:") && !values.isEmpty()) {
        TakeTag(TagName(key.substr(key.rfind(":") + 1)), values.front(), file);
      }
    }
  }
  return std::nullopt;
}

class FolderWalk {
 public:
  FolderWalk(ScanProgress& progress, MusicLibrary& library) : progress_(progress), library_(library) {}

  // False when progress stopped the walk.
  bool Walk(const NativePath& folder) {
    const std::optional<FolderIdentity> identity = IdentityOf(folder);
    if (!identity) {
      Unread(folder, UnreadReason::FolderUnread);
      return true;
    }
    return WalkFolder(folder, *identity);
  }

 private:
  // The folder's entries in the order of their names, so that every scan of
  // the same folder finds the same files in the same order.
  std::vector<fs::directory_entry> Entries(const NativePath& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
      entries.push_back(*it);
    }
    if (error) Unread(folder, UnreadReason::FolderUnread);
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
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
    for (const fs::directory_entry& entry : Entries(folder)) {
      std::error_code error;
      const fs::file_status status = entry.status(error);  // through links
      const bool loops = error == std::errc::too_many_symbolic_link_levels;
      if (!error && fs::is_directory(status)) {
        if (!WalkSubfolder(entry.path())) return false;
      } else if (HasAudioExtension(entry.path())) {
        AudioFile file;
        if (error || !fs::is_regular_file(status)) {
          Unread(entry.path(), loops ? UnreadReason::LinkLoops : UnreadReason::Unreadable);
        } else if (const std::optional<UnreadReason> reason = ReadAudioFile(entry.path(), file)) {
          Unread(entry.path(), *reason);
        } else {
          library_.files.push_back(std::move(file));
        }
        if (!progress_.Scanned(++filesSoFar_, entry.path())) return false;
      } else if (loops) {
        Unread(entry.path(), UnreadReason::LinkLoops);
      }
    }
    return true;
  }

  // A folder reached a second time is walked once: a link back to a folder
  // above would lead round for ever, and is reported; one to a folder
  // walked elsewhere is passed over.
  bool WalkSubfolder(const NativePath& folder) {
    const std::optional<FolderIdentity> identity = IdentityOf(folder);
    if (!identity) {
      Unread(folder, UnreadReason::FolderUnread);
    } else if (std::find(ancestors_.begin(), ancestors_.end(), *identity) != ancestors_.end()) {
      Unread(folder, UnreadReason::LinkLoops);
    } else if (visited_.count(*identity) == 0) {
      return WalkFolder(folder, *identity);
    }
    return true;
  }

  void Unread(const NativePath& path, UnreadReason reason) { library_.unread.push_back({path, reason}); }

  ScanProgress& progress_;
  MusicLibrary& library_;
  std::size_t filesSoFar_ = 0;
  std::set<FolderIdentity> visited_;
  std::vector<FolderIdentity> ancestors_;  // from the music folder down
};

}  // namespace

bool ScanMusicFolder(const NativePath& folder, ScanProgress& progress, MusicLibrary& library) {
  library = MusicLibrary{};
  library.folder = folder;
  return FolderWalk(progress, library).Walk(folder);
}

}  // namespace rbtk
