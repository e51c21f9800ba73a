#include "audio_file_reader.h"

#include <taglib/fileref.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "cached_file_stream.h"
#include "describes_sound.h"
#include "lrc_writer.h"

namespace rbtk {
namespace {

char UpperAscii(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }

// The tags that the scan takes beyond title, album and track number.
enum class UsedTag { None, AlbumArtist, DiscNumber, DiscId, Lyrics };

struct UsedTagName {
  std::string_view name;  // its letters and digits alone, in upper case
  UsedTag tag;
};

constexpr UsedTagName kUsedTagNames[] = {
    {"ALBUMARTIST", UsedTag::AlbumArtist},
    {"DISCNUMBER", UsedTag::DiscNumber},
    {"DISCID", UsedTag::DiscId},
    {"CDDBDISCID", UsedTag::DiscId},
    {"LYRICS", UsedTag::Lyrics},
};

// The tag that `key` names, compared with everything but its letters and
// digits left out, in upper case: "CDDB DiscID", "cddb_discid" and
// "CDDBDISCID" are one name. A file has many tags and the scan uses few, so
// no name is copied to be compared.
UsedTag UsedTagNamed(const TagLib::String& key) {
  char name[12];  // longer than any used name
  std::size_t length = 0;
  for (const wchar_t ch : key) {
    if (ch >= 0x80 || !std::isalnum(static_cast<unsigned char>(ch))) continue;
    if (length == sizeof name) return UsedTag::None;
    name[length++] = UpperAscii(static_cast<char>(ch));
  }
  for (const UsedTagName& used : kUsedTagNames) {
    if (used.name == std::string_view(name, length)) return used.tag;
  }
  return UsedTag::None;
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

// What a tag named `key` says of the file, where the scan uses it.
void TakeTag(const TagLib::String& key, const TagLib::String& text, AudioFile& file) {
  switch (UsedTagNamed(key)) {
    case UsedTag::AlbumArtist:
      if (file.albumArtist.empty()) file.albumArtist = text.to8Bit(true);
      break;
    case UsedTag::DiscNumber:
      file.discNumber = LeadingNumber(text.to8Bit(true));
      break;
    case UsedTag::DiscId:
      if (file.discId.empty()) file.discId = DiscIdOf(text.to8Bit(true));
      break;
    case UsedTag::Lyrics:
      file.lyrics = WrittenByThisProgram(text.to8Bit(true)) ? AudioFile::Lyrics::Ours : AudioFile::Lyrics::Others;
      break;
    case UsedTag::None:
      break;
  }
}

}  // namespace

// The name reaches TagLib as the platform gives it: bytes here, UTF-16 on
// Windows.
std::optional<UnreadReason> ReadAudioFile(const NativePath& path, AudioFile& file) {
  // Taken first: a change while the tags are read shows as one later.
  if (!CurrentFileSystem().StampAt(path, file.stamp)) return UnreadReason::Unreadable;
  CachedFileStream stream(path);
  if (!stream.isOpen()) return UnreadReason::Unreadable;
  const TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Fast);
  const TagLib::AudioProperties* audio = ref.audioProperties();
  if (ref.isNull() || !DescribesSound(audio)) return UnreadReason::NotAudio;

  file.path = path;
  file.album = ref.tag()->album().to8Bit(true);
  file.title = ref.tag()->title().to8Bit(true);
  file.trackNumber = static_cast<int>(std::min(ref.tag()->track(), kLargestNumber));
  file.milliseconds = audio->lengthInMilliseconds();
  for (const auto& [key, values] : ref.file()->properties()) {
    if (!values.isEmpty()) TakeTag(key, values.front(), file);
  }
  if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(ref.file()); mpeg && mpeg->hasID3v2Tag()) {
    file.id3v2Version = static_cast<int>(mpeg->ID3v2Tag()->header()->majorVersion());
  }
  // What iTunes' own kind of tag holds ("----:com.apple.iTunes:DISCID"):
  // TagLib's property map leaves out the names it does not know.
  if (const auto* mp4 = dynamic_cast<const TagLib::MP4::File*>(ref.file()); mp4 && mp4->hasMP4Tag()) {
    for (const auto& [key, item] : mp4->tag()->itemMap()) {
      if (!key.startsWith("----:")) continue;
      const TagLib::StringList values = item.toStringList();
      if (!values.isEmpty()) TakeTag(key.substr(key.rfind(":") + 1), values.front(), file);
    }
  }
  return std::nullopt;
}

}  // namespace rbtk
