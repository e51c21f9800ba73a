/*
 * Gathers one track's tagged lines in pendingText_ and leaves it to pending_ when they are
 * written, through the callback given to it. BeginTrack names the file and must come before the
 * track's cues; Finish has the last track written.
 */
#include "winamp_writer.h"

#include <utility>

#include "decimal_number.h"
#include "text_lines.h"

namespace rbtk {

// The callback holds this and reads the options and the text when it is called, so the writer must
// stay at its address.
WinampWriter::WinampWriter(WinampOptions options)
    : options_(std::move(options)), pending_([this](const std::string& name) {
        WriteTextFile(OutputFilePath(options_.outputFolder, name), pendingText_);
      }) {}

bool WinampWriter::BeginDisc(const DiscInfo& disc, const FormatOptions&) {
  if (!options_.perDiscFolders) return true;
  return EnsureDiscFolder(options_.outputFolder, disc.key);
}

void WinampWriter::BeginTrack(const DiscInfo& disc, const TrackInfo& track, const FormatOptions&) {
  // Begin comes before the clear, so that the previous track's text is still there if it has yet
  // to be written.
  pending_.Begin(TrackFileStem(disc.key, track.number, track.title, options_.perDiscFolders,
                               options_.serialNames, options_.prefix) +
                 ".txt");
  pendingText_.clear();
}

void WinampWriter::AddCue(const Cue& cue) {
  long long hundredths = ParseDecimal(cue.start);
  std::string& text = pendingText_;
  if (hundredths >= 0 && hundredths < kClockHundredths) {
    // The usual tag, made in place: two places of minutes.
    const ClockFields clock = ClockFieldsOf(hundredths);
    const char tag[] = {'[', clock.minutes[0], clock.minutes[1],    ':', clock.seconds[0],
                        clock.seconds[1], ':', clock.hundredths[0], clock.hundredths[1]};
    // Without hundredths the last three characters are left off: [03:25:12 becomes [03:25, and the
    // bracket follows below.
    text.append(tag, options_.hundredths ? sizeof tag : sizeof tag - 3);
  } else {
    text += '[';
    // There are 6000 hundredths to a minute: 612345 gives 102 minutes, 3 seconds and 45
    // hundredths.
    AppendZeroPadded(text, hundredths / 6000, 2);
    text += ':';
    AppendZeroPadded(text, hundredths % 6000 / 100, 2);
    if (options_.hundredths) {
      text += ':';
      AppendZeroPadded(text, hundredths % 100, 2);
    }
  }
  text += ']';
  text += cue.text;
  text += "\r\n";
  pending_.CueAdded();
}

void WinampWriter::Finish() { pending_.Write(); }

}  // namespace rbtk
