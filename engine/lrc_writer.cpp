#include "lrc_writer.h"

#include <algorithm>
#include <utility>

#include "cp932_unicode.h"
#include "decimal_number.h"
#include "engine_error.h"
#include "file_system.h"
#include "lrc_naming.h"
#include "message_catalog.h"
#include "output_naming.h"
#include "program_version.h"
#include "sjis_text.h"

namespace rbtk {
namespace {

// The bytes of the character at `pos` of `text` in hexadecimal: what a
// character that does not convert is shown as.
std::string BytesAt(std::string_view text, std::size_t pos) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string shown;
  for (std::size_t i = pos; i < pos + CharLength(text, pos); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (!shown.empty()) shown += ' ';
    shown += kDigits[byte >> 4];
    shown += kDigits[byte & 0xF];
  }
  return shown;
}

// Appends `text` in UTF-8 to `utf8`. Throws EngineError where it has no
// UTF-8 form, leaving `utf8` as it was.
void AppendUtf8Of(std::string_view text, std::string& utf8) {
  const std::size_t size = utf8.size();
  std::size_t failedAt = 0;
  if (!AppendUtf8FromCp932(text, utf8, &failedAt)) {
    utf8.resize(size);
    throw EngineError(MessageText<MessageId::NotUtf8>(text, std::to_string(failedAt + 1), BytesAt(text, failedAt)));
  }
}

// "るびてか " in Shift-JIS and in UTF-8, whatever the compiler does with
// literals.
constexpr char kProgramNamePrefix[] = "\x82\xE9\x82\xD1\x82\xC4\x82\xA9 ";
constexpr char kProgramNamePrefixUtf8[] = "\xE3\x82\x8B\xE3\x81\xB3\xE3\x81\xA6\xE3\x81\x8B ";

}  // namespace

LRCWriter::LRCWriter(LRCOptions options)
    : options_(std::move(options)),
      lineEnd_(options_.shiftJIS ? "\r\n" : "\n"),
      programName_(kProgramNamePrefix + ReadProgramVersion()),
      pending_([this](const std::string& name) { WriteFile(name); }) {}

bool LRCWriter::BeginDisc(const DiscInfo&, const FormatOptions&) { return true; }

void LRCWriter::BeginTrack(const DiscInfo& disc, const TrackInfo& track, const FormatOptions& options) {
  pending_.Begin(LRCFileStem(options_.nameTemplate, disc, track) + ".lrc");
  pendingAudioFiles_.clear();
  pendingImagePlaces_.clear();
  if (options_.audioFiles) {
    pendingAudioFiles_ = options_.audioFiles->AudioFilesOf(disc, track);
    pendingImagePlaces_ = options_.audioFiles->ImagesOf(disc, track);
  }
  pendingTags_ = TagsOf(track.title, disc, options);
  // An image holds the album, and its LRC file names the album's title for
  // the song's.
  pendingImageTags_.clear();
  if (!pendingImagePlaces_.empty()) pendingImageTags_ = TagsOf(disc.title, disc, options);
  pendingHeader_.clear();
  pendingCues_.clear();
  pendingText_.clear();
  // Every track of the disc before has been written, and with them its
  // images are whole. One that cannot be written stays gathered, to be
  // tried again at the next disc or at Finish.
  if (disc.key != imagesDisc_) {
    imagesDisc_ = disc.key;
    WriteImages();
  }
}

void LRCWriter::AddCue(const Cue& cue) {
  if (pendingCues_.empty()) pendingHeader_ = HeaderOf(pendingTags_);
  const long long start = ParseDecimal(cue.start);
  const long long end = ParseDecimal(cue.end);
  const std::size_t textAt = pendingText_.size();
  AppendEncoded(cue.text, pendingText_);
  pendingCues_.push_back({start, end, textAt, pendingText_.size() - textAt});
  pending_.CueAdded();
}

void LRCWriter::Finish() {
  pending_.Write();
  WriteImages();
}

void LRCWriter::AppendEncoded(std::string_view text, std::string& out) const {
  if (options_.shiftJIS) {
    out.append(text);
  } else {
    AppendUtf8Of(text, out);
  }
}

std::vector<std::pair<const char*, std::string>> LRCWriter::TagsOf(const std::string& title, const DiscInfo& disc,
                                                                  const FormatOptions& options) const {
  // The track's artist is the disc's: its own, else the data file's. [by:]
  // names whoever timed the lyrics; a data file says that only once, as the
  // presenter of its DSMP lyrics, and it holds for every format.
  return {{"ti", title}, {"ar", disc.artist}, {"al", disc.title}, {"by", options.dsmpPresenter}, {"re", programName_}};
}

TextLines LRCWriter::HeaderOf(const std::vector<std::pair<const char*, std::string>>& tags) const {
  TextLines header;
  for (const auto& [tag, value] : tags) {
    if (value.empty()) continue;
    std::string line = "[" + std::string(tag) + ":";
    AppendEncoded(value, line);
    line += ']';
    header.push_back(std::move(line));
  }
  return header;
}

template <typename Add>
void LRCWriter::ForEachLine(Add add) const {
  for (std::size_t i = 0; i < pendingCues_.size(); ++i) {
    const TimedCue& cue = pendingCues_[i];
    add(cue.start, std::string_view(pendingText_).substr(cue.textAt, cue.textSize));
    // An end before the cue's own start would run back in time; such a cue
    // gets no gap line.
    bool pause = i + 1 == pendingCues_.size() || cue.end < pendingCues_[i + 1].start;
    if (options_.gapLines && pause && cue.end >= cue.start) add(cue.end, std::string_view());
  }
}

void LRCWriter::AppendLine(std::string& text, long long time, std::string_view words) const {
  AppendLRCTimeTag(text, time);
  text.append(words).append(lineEnd_);
}

void LRCWriter::AppendHeader(std::string& text, const TextLines& header) const {
  for (const std::string& line : header) text.append(line).append(lineEnd_);
}

// Lines in time order: readers expect ascending times. The file's text is
// made in one string, kept from track to track for its room.
void LRCWriter::WriteFile(const std::string& name) {
  const auto earlier = [](const TimedCue& a, const TimedCue& b) { return a.start < b.start; };
  if (!std::is_sorted(pendingCues_.begin(), pendingCues_.end(), earlier)) {
    std::stable_sort(pendingCues_.begin(), pendingCues_.end(), earlier);
  }
  std::string& text = fileText_;
  text.clear();
  AppendHeader(text, pendingHeader_);
  ForEachLine([&](long long time, std::string_view words) { AppendLine(text, time, words); });
  if (!options_.outputFolder.empty()) {
    std::string path = OutputFilePath(options_.outputFolder, name);
    MakeFoldersOf(options_.outputFolder, name);
    WriteTextFile(path, text);
    ++filesWritten_;
  }
  WriteBesideAudioFiles(pendingAudioFiles_, text);
  GatherIntoImages();
}

// Each track of an image ends in a gap line, so that its last words are
// cleared before the next track plays: at its last cue's end, or where the
// next track starts if that comes first.
void LRCWriter::GatherIntoImages() {
  for (const ImagePlace& place : pendingImagePlaces_) {
    ImageLines& image = pendingImages_[place.image];
    if (image.header.empty()) image.header = HeaderOf(pendingImageTags_);
    const long long end = place.next >= 0 ? place.next - place.start : -1;
    auto clipped = [end](long long time) { return end >= 0 ? std::min(time, end) : time; };
    std::vector<ImageLines::Line>& lines = image.tracks[place.start];
    lines.clear();
    ForEachLine([&](long long time, std::string_view text) {
      lines.push_back({place.start + (text.empty() ? clipped(time) : time), std::string(text)});
    });
    const TimedCue& last = pendingCues_.back();
    const long long gap = last.end >= last.start ? clipped(last.end) : end;
    if (!lines.back().text.empty() && gap >= 0) lines.push_back({place.start + gap, {}});
  }
}

void LRCWriter::WriteImages() {
  for (auto image = pendingImages_.begin(); image != pendingImages_.end(); image = pendingImages_.erase(image)) {
    std::vector<ImageLines::Line> timed;
    for (const auto& [start, lines] : image->second.tracks) timed.insert(timed.end(), lines.begin(), lines.end());
    std::stable_sort(timed.begin(), timed.end(),
                     [](const ImageLines::Line& a, const ImageLines::Line& b) { return a.time < b.time; });
    std::string text;
    AppendHeader(text, image->second.header);
    for (const ImageLines::Line& line : timed) AppendLine(text, line.time, line.text);
    WriteBesideAudioFiles({image->first}, text);
  }
}

std::string LRCWriter::LyricsTagText(std::string_view text) const {
  if (!options_.shiftJIS) return std::string(text);
  std::string utf8;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find("\r\n", start), text.size());
    AppendUtf8Of(text.substr(start, end - start), utf8);
    utf8 += '\n';
    start = end + 2;
  }
  return utf8;
}

// A track that failed here is written again (PendingTrack): the files that
// it did write are then written once more, with the same text, and the tags
// it wrote are found to hold it already.
void LRCWriter::WriteBesideAudioFiles(const std::vector<NativePath>& audioFiles, std::string_view text) {
  if (audioFiles.empty()) return;
  const std::string tagText = options_.lyricsInTags ? LyricsTagText(text) : std::string();
  FileSystem& files = CurrentFileSystem();
  for (const NativePath& audioFile : audioFiles) {
    NativePath lrcFile = audioFile;
    lrcFile.replace_extension(".lrc");
    std::string existing;
    if (!files.ReadIfPresentAt(lrcFile, existing)) throw EngineError(CannotWriteNativeMessage(lrcFile));
    if (!existing.empty() && !options_.replaceOthers && !WrittenByThisProgram(existing)) {
      options_.audioFiles->LeftAlone(lrcFile);
    } else if (files.ReplaceAt(lrcFile, text, Persistence::Written)) {
      ++filesWritten_;
    } else {
      throw EngineError(CannotWriteNativeMessage(lrcFile));
    }
    if (options_.lyricsInTags) options_.audioFiles->WriteLyricsTag(audioFile, tagText);
  }
}

bool WrittenByThisProgram(std::string_view text) {
  for (std::string_view name : {kProgramNamePrefix, kProgramNamePrefixUtf8}) {
    std::string tag = "[re:" + std::string(name);
    for (std::size_t at = text.find(tag); at != std::string_view::npos; at = text.find(tag, at + 1)) {
      if (at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r') return true;
    }
  }
  return false;
}

void AppendLRCTimeTag(std::string& text, long long hundredths) {
  if (hundredths >= 0 && hundredths < kClockHundredths) {
    // The usual tag, made in place: two places of minutes.
    const ClockFields clock = ClockFieldsOf(hundredths);
    const char tag[] = {'[', clock.minutes[0],    clock.minutes[1],    ':', clock.seconds[0],
                        clock.seconds[1], '.', clock.hundredths[0], clock.hundredths[1], ']'};
    text.append(tag, sizeof tag);
    return;
  }
  text += '[';
  AppendZeroPadded(text, hundredths / 6000, 2);
  text += ':';
  AppendZeroPadded(text, hundredths % 6000 / 100, 2);
  text += '.';
  AppendZeroPadded(text, hundredths % 100, 2);
  text += ']';
}

}  // namespace rbtk
