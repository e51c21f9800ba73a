#include "dsmp_writer.h"

#include <algorithm>
#include <cstring>

#include "decimal_number.h"
#include "output_naming.h"

namespace rbtk {
namespace {

// The hundredths with a "0" after them, read as milliseconds. Up to eight
// digits alone, what data files write, are ten times their value; other
// text is read with its "0", made on the stack, so that it fails as that
// reads. Longer text than fits is out of range and fails alike, through the
// long way.
int Milliseconds(std::string_view hundredths) {
  if (!hundredths.empty() && hundredths.size() <= 8 &&
      std::all_of(hundredths.begin(), hundredths.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
    return 10 * ParseDecimal(hundredths);
  }
  char text[16];
  if (hundredths.size() >= sizeof text) return ParseDecimal(std::string(hundredths) + "0");
  std::memcpy(text, hundredths.data(), hundredths.size());
  text[hundredths.size()] = '0';
  return ParseDecimal(std::string_view(text, hundredths.size() + 1));
}

}  // namespace

std::string DSMPTimeKey(std::string_view hundredths) {
  long long ms = Milliseconds(hundredths);
  if (ms >= 0 && ms < 10 * kClockHundredths) {
    // The usual key, made in place: two places of minutes. Milliseconds
    // read with a "0" after them are whole hundredths.
    const ClockFields clock = ClockFieldsOf(ms / 10);
    const char key[] = {clock.minutes[0], clock.minutes[1], ':', clock.seconds[0], clock.seconds[1], ':',
                        clock.hundredths[0], clock.hundredths[1], '0'};
    return std::string(key, sizeof key);
  }
  std::string key;
  AppendZeroPadded(key, ms / 60000, 2);
  key += ':';
  AppendZeroPadded(key, ms % 60000 / 1000, 2);
  key += ':';
  AppendZeroPadded(key, ms % 1000, 3);
  return key;
}

bool DSMPWriter::BeginDisc(const DiscInfo& disc, const FormatOptions& options) {
  UpdateAndRelease(playlistFile_);
  playlistFile_ = Open(disc.key + ".plst");
  playlistFile_->WriteString("DSMP", "Version", options.dsmpVersion);
  playlistFile_->WriteString("DSMP", "LyricsDir", options_.outputFolder);
  playlistFile_->WriteString("PlayList", "Title", disc.title);
  if (!disc.dsmpId.empty()) playlistFile_->WriteString("PlayList", "CD", disc.dsmpId);
  playlistFile_->WriteString("PlayList", "Tracks", "0");
  if (!options_.perDiscFolders) return true;
  return EnsureDiscFolder(options_.outputFolder, disc.key);
}

void DSMPWriter::BeginTrack(const DiscInfo& disc, const TrackInfo& track, const FormatOptions& options) {
  std::string lyricsPath =
      TrackFileStem(disc.key, track.number, track.title, options_.perDiscFolders,
                    options_.serialNames, options_.prefix) +
      ".lyr";
  if (!disc.dsmpId.empty()) AddPlaylistEntry(disc, track, options, lyricsPath);
  UpdateAndRelease(lyricsFile_);
  lyricsFile_ = Open(lyricsPath);
  lyricsFile_->WriteString("Spec", "Title", track.title);
  lyricsFile_->WriteString("Spec", "Artist", options.artist);
  lyricsFile_->WriteString("Spec", "Presenter", options.dsmpPresenter);
  lyricsFile_->WriteString("Spec", "Comment", track.comment);
}

// The count lives in the playlist file, which BeginDisc set to 0.
void DSMPWriter::AddPlaylistEntry(const DiscInfo& disc, const TrackInfo& track,
                                  const FormatOptions& options, const std::string& lyricsPath) {
  std::string tracks = playlistFile_->ReadString("PlayList", "Tracks", "");
  if (tracks.empty()) return;
  std::string entry = std::to_string(static_cast<long long>(ParseDecimal(tracks)) + 1);
  playlistFile_->WriteString("PlayList", "Tracks", entry);
  playlistFile_->WriteString(
      "PlayList", entry,
      disc.dsmpId + ":TRACK" + track.number + ".CDA," + QuoteIfSpaced(track.title) + "," +
          QuoteIfSpaced(options.artist) + "," + QuoteIfSpaced(lyricsPath) + "," + options.dsmpAdjust);
}

void DSMPWriter::AddCue(const Cue& cue) {
  lyricsFile_->WriteString("Text", DSMPTimeKey(cue.start), cue.text);
  lyricsFile_->WriteString("Text", DSMPTimeKey(cue.end), "");
}

void DSMPWriter::Finish() {
  UpdateAndRelease(lyricsFile_);
  UpdateAndRelease(playlistFile_);
}

std::unique_ptr<IniFile> DSMPWriter::Open(const std::string& relative) {
  ++filesWritten_;
  return std::make_unique<IniFile>(OutputFilePath(options_.outputFolder, relative));
}

}  // namespace rbtk
