#include "audio_file_reader.h"

#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/asffile.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tpropertymap.h>
#include <taglib/unknownframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/xiphcomment.h>
#include <taglib/wavpackfile.h>
#include <taglib/wavfile.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "cached_file_stream.h"
#include "cue_sheet.h"
#include "describes_sound.h"
#include "disc_toc.h"
#include "latin1_shift_jis.h"
#include "lrc_writer.h"
#include "sjis_text.h"

namespace rbtk {
namespace {

char UpperAscii(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }

// The tags that the scan takes beyond title, album and track number. The
// disc's identity comes in several: its CDDB ID first in the value
// (DiscId), as the third of AccurateRip's IDs (AccurateRip), from its
// TOC (Cdtoc), or on a cue sheet's "REM DISCID" line (CueSheet).
enum class UsedTag { None, AlbumArtist, DiscNumber, DiscId, AccurateRip, Cdtoc, CueSheet, Lyrics };

struct UsedTagName {
  std::string_view name;  // its letters and digits alone, in upper case
  UsedTag tag;
  std::string_view shown;  // a disc ID's tag, as the user is told of it
};

constexpr UsedTagName kUsedTagNames[] = {
    {"ALBUMARTIST", UsedTag::AlbumArtist, {}},
    {"DISCNUMBER", UsedTag::DiscNumber, {}},
    {"DISCID", UsedTag::DiscId, "DISCID"},
    {"CDDBDISCID", UsedTag::DiscId, "CDDB DiscID"},
    {"ITUNESCDDB1", UsedTag::DiscId, "iTunes_CDDB_1"},
    {"ACCURATERIPID", UsedTag::AccurateRip, "ACCURATERIPID"},
    {"ACCURATERIPDISCID", UsedTag::AccurateRip, "ACCURATERIPDISCID"},
    {"ACCURATERIPRESULT", UsedTag::AccurateRip, "ACCURATERIPRESULT"},
    {"CDTOC", UsedTag::Cdtoc, "CDTOC"},
    {"CUESHEET", UsedTag::CueSheet, "CUESHEET"},
    {"LYRICS", UsedTag::Lyrics, {}},
};

// The tag that `key` names, compared with everything but its letters and
// digits left out, in upper case: "CDDB DiscID", "cddb_discid" and
// "CDDBDISCID" are one name. A file has many tags and the scan uses few, so
// no name is copied to be compared.
const UsedTagName* UsedTagNamed(const TagLib::String& key) {
  char name[20];  // longer than any used name
  std::size_t length = 0;
  for (const wchar_t ch : key) {
    if (ch >= 0x80 || !std::isalnum(static_cast<unsigned char>(ch))) continue;
    if (length == sizeof name) return nullptr;
    name[length++] = UpperAscii(static_cast<char>(ch));
  }
  for (const UsedTagName& used : kUsedTagNames) {
    if (used.name == std::string_view(name, length)) return &used;
  }
  return nullptr;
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

// The disc ID that the value `text` of a tag `tag` gives; empty where none.
std::string DiscIdIn(UsedTag tag, std::string_view text) {
  switch (tag) {
    case UsedTag::DiscId:
      return CddbIdAtStart(text);
    case UsedTag::AccurateRip: {
      // "012-0012fb1e-00b9a3bb-5a3c0e12": the number of tracks (which some
      // leave out), two AccurateRip IDs, the CDDB ID third.
      std::vector<std::string_view> parts;
      for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('-', at), text.size());
        parts.push_back(text.substr(at, end - at));
        at = end + 1;
      }
      if (!parts.empty() && parts.front().size() < 8) parts.erase(parts.begin());
      return parts.size() < 3 ? std::string() : CddbIdAtStart(parts[2]);
    }
    case UsedTag::Cdtoc: {
      const std::optional<DiscToc> toc = TocOfCdtoc(text);
      return toc ? CddbIdOf(*toc) : std::string();
    }
    default:
      return {};
  }
}

// Takes the disc ID `id`, from the tag that the user is told of as
// `shown`, where the file has none yet.
void TakeDiscId(std::string id, std::string_view shown, AudioFile& file) {
  if (!file.discId.empty() || id.empty()) return;
  file.discId = std::move(id);
  file.discIdTag = std::string(shown);
}

// The disc ID of the TOC that Windows Media Player keeps (MCDI), where
// `data` holds one, from the tag shown as `shown`.
void TakeMcdi(const TagLib::ByteVector& data, std::string_view shown, AudioFile& file) {
  if (const std::optional<DiscToc> toc = TocOfMcdi(std::string_view(data.data(), data.size()))) {
    TakeDiscId(CddbIdOf(*toc), shown, file);
  }
}

// What a tag named `key` says of the file, where the scan uses it.
void TakeTag(const TagLib::String& key, const TagLib::String& text, AudioFile& file) {
  const UsedTagName* used = UsedTagNamed(key);
  switch (used ? used->tag : UsedTag::None) {
    case UsedTag::AlbumArtist:
      if (file.albumArtist.empty()) file.albumArtist = text.to8Bit(true);
      break;
    case UsedTag::DiscNumber:
      file.discNumber = LeadingNumber(text.to8Bit(true));
      break;
    case UsedTag::DiscId:
    case UsedTag::AccurateRip:
    case UsedTag::Cdtoc:
      TakeDiscId(DiscIdIn(used->tag, text.to8Bit(true)), used->shown, file);
      break;
    case UsedTag::CueSheet: {
      // The sheet of the CD that the file holds whole; the name of its one
      // FILE is the file's name when it was ripped.
      const CueSheet sheet = ReadCueSheet(text.to8Bit(true));
      TakeDiscId(sheet.discId, used->shown, file);
      if (sheet.files.size() == 1) TakeImageTracks(sheet, sheet.files.front(), file);
      break;
    }
    case UsedTag::Lyrics:
      file.lyrics = WrittenByThisProgram(text.to8Bit(true)) ? AudioFile::Lyrics::Ours : AudioFile::Lyrics::Others;
      break;
    case UsedTag::None:
      break;
  }
}

// The tags of `tags` that the scan uses, each by its first value: a tag's
// properties, or a Xiph comment's own list of fields, which they copy.
void TakeTags(const TagLib::SimplePropertyMap& tags, AudioFile& file) {
  for (const auto& [key, values] : tags) {
    if (!values.isEmpty()) TakeTag(key, values.front(), file);
  }
}

// What `tag` holds of the tags that TakeTag uses, as its properties() gives
// them. An ID3v2 tag's come from the frames that can hold them alone, and
// a Xiph comment's from its own list: building the properties of every
// frame or a copy of the list was most of what reading them cost.
void TakeTagsOf(const TagLib::Tag& tag, AudioFile& file) {
  if (const auto* id3v2 = dynamic_cast<const TagLib::ID3v2::Tag*>(&tag)) {
    TagLib::PropertyMap used;
    for (const TagLib::ID3v2::Frame* frame : id3v2->frameList()) {
      const TagLib::ByteVector& id = frame->frameID();
      if (id != "TXXX" && id != "TPE2" && id != "TPOS" && id != "USLT") continue;
      // As the frame's own kind gives them: TagLib 1 has no virtual call for it.
      if (const auto* txxx = dynamic_cast<const TagLib::ID3v2::UserTextIdentificationFrame*>(frame)) {
        used.merge(txxx->asProperties());
      } else if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame)) {
        used.merge(text->asProperties());
      } else if (const auto* uslt = dynamic_cast<const TagLib::ID3v2::UnsynchronizedLyricsFrame*>(frame)) {
        used.merge(uslt->asProperties());
      }
    }
    TakeTags(used, file);
  } else if (const auto* xiph = dynamic_cast<const TagLib::Ogg::XiphComment*>(&tag)) {
    TakeTags(xiph->fieldListMap(), file);
  } else {
    TakeTags(tag.properties(), file);
  }
}

// The tags of `audio` that the scan uses, from the tag whose properties its
// properties() gives: of a file with several kinds, the first that is not
// empty, in TagLib's order.
void TakeUsedTags(TagLib::File& audio, AudioFile& file) {
  std::array<const TagLib::Tag*, 3> kinds;
  if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(&audio)) {
    kinds = {mpeg->ID3v2Tag(), mpeg->APETag(), mpeg->ID3v1Tag()};
  } else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(&audio)) {
    kinds = {flac->xiphComment(), flac->ID3v2Tag(), flac->ID3v1Tag()};
  } else if (const auto* xiph = dynamic_cast<const TagLib::Ogg::XiphComment*>(audio.tag())) {
    TakeTagsOf(*xiph, file);
    return;
  } else {
    TakeTags(audio.properties(), file);
    return;
  }
  for (const TagLib::Tag* tag : kinds) {
    if (tag && !tag->isEmpty()) {
      TakeTagsOf(*tag, file);
      return;
    }
  }
}

// The fields of an MP3 file that the match reads, each from the ID3v2 frame
// where there is one, else from the ID3v1 tag, which TagLib reads as
// Latin-1 when they say so (the ID3v1 tag always does): where their bytes
// are Japanese Shift-JIS (JapaneseInLatin1), the file holds that text.
void ReadShiftJisFields(TagLib::MPEG::File& mpeg, AudioFile& file) {
  struct Field {
    const char* frame;
    TagLib::String (TagLib::ID3v1::Tag::*id3v1)() const;  // null where ID3v1 has none
    std::string AudioFile::*text;
  };
  static const Field kFields[] = {
      {"TIT2", &TagLib::ID3v1::Tag::title, &AudioFile::title},
      {"TALB", &TagLib::ID3v1::Tag::album, &AudioFile::album},
      {"TPE1", &TagLib::ID3v1::Tag::artist, &AudioFile::artist},
      {"TPE2", nullptr, &AudioFile::albumArtist},
  };
  const TagLib::ID3v2::Tag* id3v2 = mpeg.hasID3v2Tag() ? mpeg.ID3v2Tag() : nullptr;
  for (const Field& field : kFields) {
    TagLib::String latin1;
    if (id3v2 && !id3v2->frameList(field.frame).isEmpty()) {
      const auto* frame = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(id3v2->frameList(field.frame).front());
      if (!frame || frame->textEncoding() != TagLib::String::Latin1) continue;
      latin1 = frame->toString();
    } else if (field.id3v1 && mpeg.hasID3v1Tag()) {
      latin1 = (mpeg.ID3v1Tag()->*field.id3v1)();
    }
    // Each Latin-1 character is the byte it was read from. A field that
    // another tag gave (APE's, before ID3v1's) stays as it is.
    std::string bytes = latin1.to8Bit(false);
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    if (ascii || file.*field.text != latin1.to8Bit(true)) continue;
    std::optional<std::string> japanese = JapaneseInLatin1(bytes);
    // An ID3v1 field, 30 bytes at most, may end in the first half of a
    // character.
    if (!japanese && IsLeadByte(static_cast<unsigned char>(bytes.back()))) {
      bytes.pop_back();
      japanese = JapaneseInLatin1(bytes);
    }
    if (japanese) file.*field.text = *japanese;
  }
}

// The length in CD frames of a lossless file that can be a CD track's copy
// (AudioFile::cdFrames); 0 for any other.
long long CdFramesOf(const TagLib::AudioProperties& audio) {
  constexpr int kCdSampleRate = 44100;
  constexpr unsigned long long kSamplesPerFrame = kCdSampleRate / 75;
  unsigned long long samples = 0;
  if (const auto* flac = dynamic_cast<const TagLib::FLAC::Properties*>(&audio)) {
    samples = flac->sampleFrames();
  } else if (const auto* wav = dynamic_cast<const TagLib::RIFF::WAV::Properties*>(&audio)) {
    samples = wav->sampleFrames();
  } else if (const auto* wavpack = dynamic_cast<const TagLib::WavPack::Properties*>(&audio)) {
    samples = wavpack->sampleFrames();
  } else if (const auto* ape = dynamic_cast<const TagLib::APE::Properties*>(&audio)) {
    samples = ape->sampleFrames();
  }
  if (audio.sampleRate() != kCdSampleRate || samples == 0 || samples % kSamplesPerFrame != 0) return 0;
  return static_cast<long long>(samples / kSamplesPerFrame);
}

// The body of a FLAC file's CUESHEET metadata block, which TagLib reads
// past; empty where it has none. Read through the same stream, whose
// blocks the tag reader has read already.
std::string FlacCuesheetBlock(TagLib::IOStream& stream) {
  constexpr int kCuesheet = 5;
  constexpr int kMostBlocks = 128;  // far beyond any encoder's
  stream.seek(0);
  if (stream.readBlock(4) != "fLaC") return {};
  for (int block = 0; block < kMostBlocks; ++block) {
    const TagLib::ByteVector header = stream.readBlock(4);
    if (header.size() != 4) return {};
    const unsigned length = header.toUInt(1, 3, true);
    if ((header[0] & 0x7F) == kCuesheet) {
      const TagLib::ByteVector body = stream.readBlock(length);
      return body.size() == length ? std::string(body.data(), body.size()) : std::string();
    }
    if ((header[0] & 0x80) != 0) return {};  // the last block
    stream.seek(static_cast<long>(length), TagLib::IOStream::Current);
  }
  return {};
}

}  // namespace

// The name reaches TagLib as the platform gives it: bytes here, UTF-16 on
// Windows.
std::optional<UnreadReason> ReadAudioFile(const NativePath& path, AudioFile& file) {
  BlockRoom room;
  return ReadAudioFile(path, file, room);
}

std::optional<UnreadReason> ReadAudioFile(const NativePath& path, AudioFile& file, BlockRoom& room) {
  // Taken first: a change while the tags are read shows as one later.
  if (!CurrentFileSystem().StampAt(path, file.stamp)) return UnreadReason::Unreadable;
  CachedFileStream stream(path, room);
  if (!stream.isOpen()) return UnreadReason::Unreadable;
  const TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Fast);
  const TagLib::AudioProperties* audio = ref.audioProperties();
  if (ref.isNull() || !DescribesSound(audio)) return UnreadReason::NotAudio;

  file.path = path;
  file.album = ref.tag()->album().to8Bit(true);
  file.title = ref.tag()->title().to8Bit(true);
  file.artist = ref.tag()->artist().to8Bit(true);
  file.trackNumber = static_cast<int>(std::min(ref.tag()->track(), kLargestNumber));
  file.milliseconds = audio->lengthInMilliseconds();
  file.cdFrames = CdFramesOf(*audio);
  TakeUsedTags(*ref.file(), file);
  auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(ref.file());
  if (mpeg) ReadShiftJisFields(*mpeg, file);
  if (mpeg && mpeg->hasID3v2Tag()) {
    file.id3v2Version = static_cast<int>(mpeg->ID3v2Tag()->header()->majorVersion());
    // The TOC that Windows Media Player keeps, in a frame of its own.
    for (const TagLib::ID3v2::Frame* frame : mpeg->ID3v2Tag()->frameList("MCDI")) {
      if (const auto* unknown = dynamic_cast<const TagLib::ID3v2::UnknownFrame*>(frame)) {
        TakeMcdi(unknown->data(), "MCDI", file);
      }
    }
  }
  // The TOC that Windows Media Player keeps in a WMA file, as in an MP3 file's frame.
  if (const auto* asf = dynamic_cast<const TagLib::ASF::File*>(ref.file()); asf && asf->tag()) {
    const TagLib::ASF::AttributeListMap& attributes = asf->tag()->attributeListMap();
    if (const auto found = attributes.find("WM/MCDI"); found != attributes.end() && !found->second.isEmpty()) {
      TakeMcdi(found->second.front().toByteVector(), "WM/MCDI", file);
    }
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
  // A FLAC file's own cue sheet, as an encoder copies it from the CD: the
  // tracks of an image, without their titles, counted from the file's
  // start, where the CD's audio starts.
  if (dynamic_cast<const TagLib::FLAC::File*>(ref.file())) {
    if (const std::optional<DiscToc> toc = TocOfFlacCuesheet(FlacCuesheetBlock(stream))) {
      TakeDiscId(CddbIdOf(*toc), "FLAC CUESHEET", file);
      CueFile image;
      for (const long long start : toc->starts) {
        image.tracks.push_back({static_cast<int>(image.tracks.size() + 1), {}, {}, start - kLeadInFrames});
      }
      TakeImageTracks({}, image, file);
    }
  }
  return std::nullopt;
}

}  // namespace rbtk
