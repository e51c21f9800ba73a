#include "lyrics_tag.h"

#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/synchronizedlyricsframe.h>
#include <taglib/tpropertymap.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "audio_file.h"
#include "describes_sound.h"
#include "edited_stream.h"
#include "in_place_write.h"
#include "lrc_writer.h"
#include "message_catalog.h"

namespace rbtk {
namespace {

constexpr char kLanguage[] = "jpn";
constexpr char kVorbisLyrics[] = "LYRICS";
constexpr char kMp4Lyrics[] = "\251lyr";

TagLib::String Unicode(const std::string& utf8) { return TagLib::String(utf8, TagLib::String::UTF8); }

// Whether `digits` is a number and nothing else, in `value`.
bool Number(std::string_view digits, unsigned& value) {
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  return !digits.empty() && error == std::errc() && stop == end;
}

// The time in milliseconds of the time tag that `line` starts with
// ("[01:02.34]": 62,340), with the words after it in `words`; none for a
// header tag or any other line.
std::optional<unsigned> TimeOf(std::string_view line, std::string_view& words) {
  const std::size_t close = line.find(']');
  if (line.empty() || line[0] != '[' || close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = line.substr(1, close - 1);
  const std::size_t colon = tag.find(':');
  const std::size_t dot = tag.find('.', colon);
  unsigned minutes = 0;
  unsigned seconds = 0;
  unsigned hundredths = 0;
  if (dot == std::string_view::npos || !Number(tag.substr(0, colon), minutes) ||
      !Number(tag.substr(colon + 1, dot - colon - 1), seconds) || !Number(tag.substr(dot + 1), hundredths)) {
    return std::nullopt;
  }
  words = line.substr(close + 1);
  return (minutes * 60 + seconds) * 1000 + hundredths * 10;
}

// The timed lines of an LRC text, for SYLT.
TagLib::ID3v2::SynchronizedLyricsFrame::SynchedTextList SynchronisedLines(const std::string& lrcText) {
  TagLib::ID3v2::SynchronizedLyricsFrame::SynchedTextList lines;
  for (std::size_t start = 0; start < lrcText.size();) {
    const std::size_t end = std::min(lrcText.find('\n', start), lrcText.size());
    std::string_view words;
    if (const std::optional<unsigned> time = TimeOf(std::string_view(lrcText).substr(start, end - start), words)) {
      lines.append({*time, Unicode(std::string(words))});
    }
    start = end + 1;
  }
  return lines;
}

// One audio format's lyrics, on a file held in memory.
class LyricsField {
 public:
  virtual ~LyricsField() = default;
  virtual TagLib::File& File() = 0;
  // Every lyrics text the file holds, in UTF-8; a lyrics field without text
  // that this program could recognise (SYLT beside no USLT of its own) is
  // an empty one.
  virtual std::vector<std::string> Lyrics() = 0;
  // Whether the file holds exactly `lrcText` as its only lyrics, with a
  // synchronised copy where `options` asks for one and none otherwise; an
  // empty `lrcText`: whether it holds none.
  virtual bool Holds(const std::string& lrcText, const LyricsTagOptions&) {
    return Lyrics() == (lrcText.empty() ? std::vector<std::string>() : std::vector<std::string>{lrcText});
  }
  // Replaces every lyrics field with `lrcText`; an empty one removes them.
  virtual void SetLyrics(const std::string& lrcText, const LyricsTagOptions& options) = 0;
  virtual bool Save() = 0;
};

std::vector<std::string> Texts(const TagLib::StringList& values) {
  std::vector<std::string> texts;
  for (const TagLib::String& value : values) texts.push_back(value.to8Bit(true));
  return texts;
}

// The ID3v2 version that a file's tag is written in, where the tag it has
// is of `version` (0: none): the version it has, 2.3 for an older one (2.2,
// which TagLib cannot write), and 2.4 for a file without a tag.
TagLib::ID3v2::Version WrittenVersion(int version) {
  return version != 0 && version < 4 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4;
}

class Id3v2Lyrics : public LyricsField {
 public:
  explicit Id3v2Lyrics(TagLib::IOStream& stream, bool readProperties)
      : file_(&stream, TagLib::ID3v2::FrameFactory::instance(), readProperties) {}
  TagLib::File& File() override { return file_; }

  std::vector<std::string> Lyrics() override {
    std::vector<std::string> texts;
    bool ours = false;
    if (TagLib::ID3v2::Tag* tag = file_.ID3v2Tag()) {
      for (const TagLib::ID3v2::Frame* frame : tag->frameList("USLT")) {
        texts.push_back(frame->toString().to8Bit(true));
        ours = ours || WrittenByThisProgram(texts.back());
      }
      // A synchronised copy has no room for this program's name: it is
      // taken for this program's own where the text beside it is.
      if (!ours && !tag->frameList("SYLT").isEmpty()) texts.emplace_back();
    }
    return texts;
  }

  bool Holds(const std::string& lrcText, const LyricsTagOptions& options) override {
    const TagLib::ID3v2::Tag* tag = file_.ID3v2Tag();
    if (!tag) return lrcText.empty();
    return LyricsField::Holds(lrcText, options) &&
           tag->frameList("SYLT").size() == (options.synchronised && !lrcText.empty() ? 1u : 0u);
  }

  void SetLyrics(const std::string& lrcText, const LyricsTagOptions& options) override {
    TagLib::ID3v2::Tag* tag = file_.ID3v2Tag(true);
    tag->removeFrames("USLT");
    tag->removeFrames("SYLT");
    if (lrcText.empty()) return;
    const TagLib::String::Type encoding = Version() == TagLib::ID3v2::v4 ? TagLib::String::UTF8 : TagLib::String::UTF16;
    auto* text = new TagLib::ID3v2::UnsynchronizedLyricsFrame(encoding);
    text->setLanguage(kLanguage);
    text->setText(Unicode(lrcText));
    tag->addFrame(text);
    if (!options.synchronised) return;
    auto* synchronised = new TagLib::ID3v2::SynchronizedLyricsFrame(encoding);
    synchronised->setLanguage(kLanguage);
    synchronised->setTimestampFormat(TagLib::ID3v2::SynchronizedLyricsFrame::AbsoluteMilliseconds);
    synchronised->setType(TagLib::ID3v2::SynchronizedLyricsFrame::Lyrics);
    synchronised->setSynchedText(SynchronisedLines(lrcText));
    tag->addFrame(synchronised);
  }

  // Only the ID3v2 tag is rendered anew; an ID3v1 or APE tag stays as it is.
  bool Save() override {
    return file_.save(TagLib::MPEG::File::ID3v2, TagLib::MPEG::File::StripNone, Version(),
                      TagLib::MPEG::File::DoNotDuplicate);
  }

 private:
  TagLib::ID3v2::Version Version() {
    const TagLib::ID3v2::Tag* tag = file_.hasID3v2Tag() ? file_.ID3v2Tag() : nullptr;
    return WrittenVersion(tag ? static_cast<int>(tag->header()->majorVersion()) : 0);
  }

  TagLib::MPEG::File file_;
};

// FLAC, Ogg Vorbis and Opus: the Vorbis comment.
template <typename FileType>
class VorbisLyrics : public LyricsField {
 public:
  explicit VorbisLyrics(TagLib::IOStream& stream, bool readProperties) : file_(&stream, readProperties) {}
  TagLib::File& File() override { return file_; }

  std::vector<std::string> Lyrics() override {
    TagLib::Ogg::XiphComment* comment = Comment(false);
    if (!comment) return {};
    const auto& fields = comment->fieldListMap();
    const auto found = fields.find(kVorbisLyrics);
    return found == fields.end() ? std::vector<std::string>() : Texts(found->second);
  }
  void SetLyrics(const std::string& lrcText, const LyricsTagOptions&) override {
    if (lrcText.empty()) {
      Comment(true)->removeFields(kVorbisLyrics);
    } else {
      Comment(true)->addField(kVorbisLyrics, Unicode(lrcText), true);
    }
  }
  bool Save() override { return file_.save(); }

 private:
  TagLib::Ogg::XiphComment* Comment(bool create) {
    if constexpr (std::is_same_v<FileType, TagLib::FLAC::File>) {
      return file_.xiphComment(create);
    } else {
      return file_.tag();
    }
  }

  FileType file_;
};

// FLAC takes its frame factory for the ID3v2 tag that some FLAC files carry.
template <>
VorbisLyrics<TagLib::FLAC::File>::VorbisLyrics(TagLib::IOStream& stream, bool readProperties)
    : file_(&stream, TagLib::ID3v2::FrameFactory::instance(), readProperties) {}

class Mp4Lyrics : public LyricsField {
 public:
  explicit Mp4Lyrics(TagLib::IOStream& stream, bool readProperties) : file_(&stream, readProperties) {}
  TagLib::File& File() override { return file_; }

  std::vector<std::string> Lyrics() override {
    TagLib::MP4::Tag* tag = file_.tag();
    return tag && tag->contains(kMp4Lyrics) ? Texts(tag->item(kMp4Lyrics).toStringList()) : std::vector<std::string>();
  }
  void SetLyrics(const std::string& lrcText, const LyricsTagOptions&) override {
    if (lrcText.empty()) {
      file_.tag()->removeItem(kMp4Lyrics);
    } else {
      file_.tag()->setItem(kMp4Lyrics, TagLib::StringList(Unicode(lrcText)));
    }
  }
  bool Save() override { return file_.save(); }

 private:
  TagLib::MP4::File file_;
};

using FieldMaker = std::unique_ptr<LyricsField> (*)(TagLib::IOStream& stream, bool readProperties);

// TagLib cuts the padding of a tag that would keep more than 1% of its file
// (and more than 4 KiB in FLAC, 1 KiB in MP3) down to that, and every byte
// after the tag then moves. A widener gives the padding of the tag just
// rendered `missing` bytes more, so that the file keeps its size and is
// written in place; it changes nothing where the tag is not laid out as
// TagLib renders it (the file then takes the copy route).
using PaddingWidener = void (*)(EditedStream& stream, long long missing);

// FLAC: the last metadata block, PADDING as TagLib renders it.
void WidenFlacPadding(EditedStream& stream, long long missing) {
  std::string header;
  if (!stream.Read(0, 4, header) || header != "fLaC") return;
  const auto byte = [&header](int i) { return static_cast<long long>(static_cast<unsigned char>(header[i])); };
  // The metadata blocks follow one another up to the one flagged last.
  long long at = 4;
  long long length = 0;
  for (;; at += 4 + length) {
    if (!stream.Read(at, 4, header) || header.size() != 4) return;
    length = (byte(1) << 16) | (byte(2) << 8) | byte(3);
    if ((byte(0) & 0x80) != 0) break;
  }
  constexpr long long kPadding = 1;
  const long long widened = length + missing;
  if ((byte(0) & 0x7F) != kPadding || widened > 0xFFFFFF) return;
  const char size[] = {static_cast<char>(widened >> 16), static_cast<char>(widened >> 8), static_cast<char>(widened)};
  stream.insert(TagLib::ByteVector(size, 3), static_cast<unsigned long>(at + 1), 3);
  stream.insert(TagLib::ByteVector(static_cast<unsigned int>(missing), '\0'), static_cast<unsigned long>(at + 4 + length));
}

// ID3v2 at the start of an MP3 file: zeros after its frames, as its size
// in its header counts them; not in a tag with a footer, which follows them.
void WidenId3v2Padding(EditedStream& stream, long long missing) {
  std::string header;
  constexpr char kFooter = 0x10;
  if (!stream.Read(0, 10, header) || header.size() != 10 || header.compare(0, 3, "ID3") != 0 ||
      (header[5] & kFooter) != 0) {
    return;
  }
  long long size = 0;
  for (int i = 6; i < 10; ++i) size = (size << 7) | (static_cast<unsigned char>(header[i]) & 0x7F);
  const long long widened = size + missing;
  if (widened >= (1LL << 28)) return;
  char syncsafe[4];
  for (int i = 0; i < 4; ++i) syncsafe[i] = static_cast<char>((widened >> (7 * (3 - i))) & 0x7F);
  stream.insert(TagLib::ByteVector(syncsafe, 4), 6, 4);
  stream.insert(TagLib::ByteVector(static_cast<unsigned int>(missing), '\0'), static_cast<unsigned long>(10 + size));
}

template <typename Field>
std::unique_ptr<LyricsField> Make(TagLib::IOStream& stream, bool readProperties) {
  return std::make_unique<Field>(stream, readProperties);
}

struct LyricsFormat {
  std::string_view extension;  // in lower case
  FieldMaker make;
  const char* field;  // the lyrics field as the user is told of it; null for ID3v2's, which depends on the file
  // Whether its tag keeps room to grow as padding. An Ogg file's comment
  // has none: it fills whole pages, and the pages after it are numbered
  // anew when their count changes, so that every write that changes its
  // size is a copy.
  bool roomToGrow;
  // Null where TagLib keeps all room itself (MP4's free atoms) or there is
  // none.
  PaddingWidener widenPadding;
};

constexpr LyricsFormat kLyricsFormats[] = {
    {".mp3", Make<Id3v2Lyrics>, nullptr, true, WidenId3v2Padding},
    {".flac", Make<VorbisLyrics<TagLib::FLAC::File>>, "LYRICS", true, WidenFlacPadding},
    {".ogg", Make<VorbisLyrics<TagLib::Ogg::Vorbis::File>>, "LYRICS", false, nullptr},
    {".oga", Make<VorbisLyrics<TagLib::Ogg::Vorbis::File>>, "LYRICS", false, nullptr},
    {".opus", Make<VorbisLyrics<TagLib::Ogg::Opus::File>>, "LYRICS", false, nullptr},
    {".m4a", Make<Mp4Lyrics>, "MP4 の lyr", true, nullptr},
    {".mp4", Make<Mp4Lyrics>, "MP4 の lyr", true, nullptr},
};

// ID3v2's lyrics field in a file whose tag has `version` (0: none), as
// Id3v2Lyrics writes it.
std::string Id3v2Field(int version, const LyricsTagOptions& options) {
  const std::string encoding = WrittenVersion(version) == TagLib::ID3v2::v4 ? "ID3v2.4、UTF-8" : "ID3v2.3、UTF-16";
  return (options.synchronised ? "USLT と SYLT（" : "USLT（") + encoding + "）";
}

const LyricsFormat* FormatOf(const NativePath& path) {
  const auto found = std::find_if(std::begin(kLyricsFormats), std::end(kLyricsFormats),
                                  [&](const LyricsFormat& format) { return HasExtension(path, format.extension); });
  return found == std::end(kLyricsFormats) ? nullptr : found;
}

// What must stay as it was when the lyrics change: the sound as the headers
// describe it, and every tag but the lyrics, each picture and every field
// the tag reader keeps without knowing it among them.
struct Kept {
  int milliseconds = 0;
  int sampleRate = 0;
  int channels = 0;
  int bitrate = 0;
  TagLib::PropertyMap tags;

  explicit Kept(LyricsField& field) {
    const TagLib::AudioProperties* audio = field.File().audioProperties();
    if (audio) {
      milliseconds = audio->lengthInMilliseconds();
      sampleRate = audio->sampleRate();
      channels = audio->channels();
      bitrate = audio->bitrate();
    }
    tags = field.File().properties();
    tags.erase(kVorbisLyrics);  // every format's lyrics go by this name
    TagLib::StringList& unknown = tags.unsupportedData();
    for (auto it = unknown.begin(); it != unknown.end();) {
      it = *it == "SYLT" ? unknown.erase(it) : std::next(it);
    }
  }

  bool operator==(const Kept& other) const {
    return milliseconds == other.milliseconds && sampleRate == other.sampleRate && channels == other.channels &&
           bitrate == other.bitrate && tags == other.tags && tags.unsupportedData() == other.tags.unsupportedData();
  }
};

// Changes `stream` to hold `lrcText` for its lyrics (none where it is
// empty); the outcome where there is none to write. A tag that must grow is
// given room to grow by kRoomToGrow first, where `format` allows.
LyricsTagOutcome Render(const LyricsFormat& format, EditedStream& stream, const std::string& lrcText,
                        const LyricsTagOptions& options) {
  const std::unique_ptr<LyricsField> field = format.make(stream, true);
  if (!field->File().isValid() || !DescribesSound(field->File().audioProperties())) {
    return LyricsTagOutcome::NotReadable;
  }
  if (field->Holds(lrcText, options)) return LyricsTagOutcome::AlreadyThere;
  const std::vector<std::string> lyrics = field->Lyrics();
  const bool others =
      std::any_of(lyrics.begin(), lyrics.end(), [](const std::string& text) { return !WrittenByThisProgram(text); });
  if (others && !options.replaceOthers) return LyricsTagOutcome::OthersKept;
  const Kept before(*field);
  const long long size = stream.Size();
  field->SetLyrics(lrcText, options);
  if (!field->Save()) return LyricsTagOutcome::NotSafe;
  // Saved with longer lyrics first, the tag keeps their room as padding.
  if (stream.Size() > size && format.roomToGrow && !lrcText.empty()) {
    field->SetLyrics(lrcText + std::string(kRoomToGrow, ' '), options);
    const bool roomMade = field->Save();
    field->SetLyrics(lrcText, options);
    if (!roomMade || !field->Save()) return LyricsTagOutcome::NotSafe;
  }
  // Smaller than it was, it gets its room back where TagLib cut it.
  if (stream.Size() < size && format.widenPadding) format.widenPadding(stream, size - stream.Size());

  // Read back as any player will read it.
  stream.seek(0);
  const std::unique_ptr<LyricsField> written = format.make(stream, true);
  if (!written->File().isValid() || !written->Holds(lrcText, options) || !(Kept(*written) == before)) {
    return LyricsTagOutcome::NotSafe;
  }
  return LyricsTagOutcome::Written;
}

// The most bytes written in place: a region larger than that (a tag with
// large pictures that moved) takes the copy route, which never holds a
// file's content whole. The region is held four times (old and new, in the
// file and in the record).
constexpr std::size_t kLargestRegion = 4 * 1024 * 1024;
// The piece of a copy read and written at a time.
constexpr std::size_t kCopyPiece = 1024 * 1024;

// Takes the changed file of `stream` to the file at `path` (of `size`
// bytes), in place where it can be.
FileChange WriteChanged(const NativePath& path, long long size, EditedStream& stream) {
  if (const std::optional<EditedStream::Region> region = stream.ChangedRegion(kLargestRegion)) {
    return WriteInPlace(path, size, *region);
  }
  if (stream.ReadFailed()) return FileChange::Failed;
  long long copied = 0;
  return CurrentFileSystem().ReplaceWithAt(path, [&](std::string& piece) {
    if (!stream.Read(copied, kCopyPiece, piece)) return false;
    copied += static_cast<long long>(piece.size());
    return true;
  });
}

// The file at `path` with `lrcText` for its lyrics, none where it is empty.
LyricsTagOutcome ChangeLyrics(const NativePath& path, const std::string& lrcText, const LyricsTagOptions& options,
                              FileStamp& stamp) {
  const LyricsFormat* format = FormatOf(path);
  if (!format) return LyricsTagOutcome::NotSupported;
  FileSystem& files = CurrentFileSystem();
  FileStamp now;
  if (!files.StampAt(path, now) || now != stamp) return LyricsTagOutcome::Changed;
  const std::unique_ptr<FileReader> file = files.OpenAt(path);
  if (!file) return LyricsTagOutcome::NotReadable;
  // Gone, or changed since it was looked at.
  if (file->Size() != stamp.size) return LyricsTagOutcome::Changed;
  EditedStream stream(path, *file);
  const LyricsTagOutcome outcome = Render(*format, stream, lrcText, options);
  if (stream.ReadFailed()) return LyricsTagOutcome::NotReadable;
  if (outcome != LyricsTagOutcome::Written) return outcome;
  // Changed while it was rendered.
  if (!files.StampAt(path, now) || now != stamp) return LyricsTagOutcome::Changed;
  const FileChange change = WriteChanged(path, stamp.size, stream);
  if (change == FileChange::InUse) return LyricsTagOutcome::InUse;
  if (change != FileChange::Made) return LyricsTagOutcome::NotWritten;
  // A stamp that cannot be taken reads as a change at the next write, which
  // then leaves the file alone.
  if (!files.StampAt(path, stamp)) stamp = FileStamp{};
  return LyricsTagOutcome::Written;
}

// ChangeLyrics, where memory runs out for one file (a tag of huge pictures,
// in a 32-bit process) reported for that file alone, and the run goes on.
// Every route leaves the file as it was then, or mended by the next scan.
LyricsTagOutcome ChangeLyricsWithin(const NativePath& path, const std::string& lrcText,
                                    const LyricsTagOptions& options, FileStamp& stamp) {
  try {
    return ChangeLyrics(path, lrcText, options, stamp);
  } catch (const std::bad_alloc&) {
    return LyricsTagOutcome::NotWritten;
  }
}

}  // namespace

LyricsTagOutcome WriteLyricsTag(const NativePath& path, const std::string& lrcText, const LyricsTagOptions& options,
                                FileStamp& stamp) {
  return ChangeLyricsWithin(path, lrcText, options, stamp);
}

LyricsTagRoute RouteOfLyricsTag(const NativePath& path, const std::string& lrcText, const LyricsTagOptions& options) {
  const LyricsFormat* format = FormatOf(path);
  if (!format) return LyricsTagRoute::None;
  const std::unique_ptr<FileReader> file = CurrentFileSystem().OpenAt(path);
  if (!file) return LyricsTagRoute::None;
  try {
    EditedStream stream(path, *file);
    if (Render(*format, stream, lrcText, options) != LyricsTagOutcome::Written || stream.ReadFailed()) {
      return LyricsTagRoute::None;
    }
    return stream.ChangedRegion(kLargestRegion) ? LyricsTagRoute::InPlace : LyricsTagRoute::Copy;
  } catch (const std::bad_alloc&) {
    return LyricsTagRoute::None;
  }
}

LyricsTagOutcome RemoveLyricsTag(const NativePath& path, FileStamp& stamp) {
  return ChangeLyricsWithin(path, {}, {}, stamp);
}

std::string LyricsTagNote(const AudioFile& file, const LyricsTagOptions& options, LyricsTagRoute route) {
  const LyricsFormat* format = FormatOf(file.path);
  if (!format) return MessageText<MessageId::TagFormatNotSupported>();
  if (file.lyrics == AudioFile::Lyrics::Others && !options.replaceOthers) {
    return MessageText<MessageId::TagOthersToKeep>();
  }
  std::string note = MessageText<MessageId::TagToWrite>(format->field ? std::string(format->field)
                                                                      : Id3v2Field(file.id3v2Version, options));
  if (route == LyricsTagRoute::InPlace) note += MessageText<MessageId::TagInPlace>();
  if (route == LyricsTagRoute::Copy) note += MessageText<MessageId::TagByCopy>();
  return note;
}

}  // namespace rbtk
