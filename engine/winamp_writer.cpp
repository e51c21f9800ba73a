#include "winamp_writer.h"

#include "decimal_number.h"
#include "output_naming.h"
#include "text_lines.h"

namespace rbtk {

WinampWriter::~WinampWriter() {
  try {
    SavePendingTrack();
  } catch (...) {
    // A destructor that runs while an error propagates must not throw.
  }
}

bool WinampWriter::BeginDisc(const DiscInfo& disc, const FormatOptions&) {
  if (!options_.perDiscFolders) return true;
  return EnsureDiscFolder(options_.outputFolder, disc.key);
}

void WinampWriter::BeginTrack(const DiscInfo& disc, const TrackInfo& track, const FormatOptions&) {
  SavePendingTrack();
  std::string stem = TrackFileStem(disc.key, track.number, track.title, options_.perDiscFolders,
                                   options_.serialNames, options_.prefix);
  pendingName_ = stem + ".txt";
  pendingText_.clear();
}

void WinampWriter::AddCue(const Cue& cue) {
  long long hundredths = ParseDecimal(cue.start);
  std::string& text = pendingText_;
  text += '[';
  AppendZeroPadded(text, hundredths / 6000, 2);
  text += ':';
  AppendZeroPadded(text, hundredths % 6000 / 100, 2);
  if (options_.hundredths) {
    text += ':';
    AppendZeroPadded(text, hundredths % 100, 2);
  }
  text += ']';
  text += cue.text;
  text += "\r\n";
}

void WinampWriter::Finish() { SavePendingTrack(); }

// A track is written once; one that could not be written stays pending.
void WinampWriter::SavePendingTrack() {
  if (pendingName_.empty() || pendingText_.empty()) return;
  WriteTextFile(OutputFilePath(options_.outputFolder, pendingName_), pendingText_);
  ++filesWritten_;
  pendingText_.clear();
}

}  // namespace rbtk
