#include "winamp_writer.h"

#include "decimal_number.h"
#include "output_naming.h"

namespace rbtk {

WinampWriter::~WinampWriter() {
  try {
    SavePendingTrack();
  } catch (...) {
    // A destructor that runs while an error propagates must not throw.
  }
}

bool WinampWriter::BeginDisc(const DiscInfo& disc, const FormatOptions&) {
  if (!settings_.FWinampCreateFolder) return true;
  return EnsureDiscFolder(settings_.PathWinampData, disc.key);
}

void WinampWriter::BeginTrack(const DiscInfo& disc, const TrackInfo& track, const FormatOptions&) {
  SavePendingTrack();
  std::string stem = TrackFileStem(disc.key, track.number, track.title, settings_.FWinampCreateFolder,
                                   settings_.FWinampFilenameSerial, settings_.WinampPrefix);
  pendingName_ = stem + ".txt";
  pendingLines_.clear();
}

void WinampWriter::AddCue(const Cue& cue) {
  long long hundredths = ParseDecimal(cue.start);
  std::string line = "[";
  AppendZeroPadded(line, hundredths / 6000, 2);
  line += ':';
  AppendZeroPadded(line, hundredths % 6000 / 100, 2);
  if (settings_.FWinampEX) {
    line += ':';
    AppendZeroPadded(line, hundredths % 100, 2);
  }
  line += ']';
  line += cue.text;
  pendingLines_.push_back(std::move(line));
}

void WinampWriter::Finish() { SavePendingTrack(); }

// A track is written once; one that could not be written stays pending.
void WinampWriter::SavePendingTrack() {
  if (pendingName_.empty() || pendingLines_.empty()) return;
  WriteTextLines(OutputFilePath(settings_.PathWinampData, pendingName_), pendingLines_);
  ++filesWritten_;
  pendingLines_.clear();
}

}  // namespace rbtk
