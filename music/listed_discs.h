// The discs and tracks of a data file, as the music library is matched
// against them.
#pragma once

#include <string>
#include <vector>

#include "generation_settings.h"
#include "lyrics_writer.h"

namespace rbtk {

struct ListedTrack {
  TrackInfo track;     // Shift-JIS, as the data file writes it
  int number = 0;      // track.number as a number; 0 where it is none
  std::string title;   // track.title in UTF-8 (up to a character without one)
  bool hasCues = false;
  // When its last lyric line starts, in milliseconds; -1 where it has none.
  long long lastLineStart = -1;
};

struct ListedDisc {
  DiscInfo disc;       // Shift-JIS, as the data file writes it
  std::string title;   // disc.title in UTF-8 (up to a character without one)
  std::vector<ListedTrack> tracks;
  std::string artist;  // disc.artist in UTF-8, as title
};

// Takes down what a run hands to the players, appending the discs to a
// list, and writes nothing.
class DiscLister : public LyricsWriter {
 public:
  explicit DiscLister(std::vector<ListedDisc>& discs) : discs_(discs) {}

  bool BeginDisc(const DiscInfo& disc, const FormatOptions& options) override;
  void BeginTrack(const DiscInfo& disc, const TrackInfo& track, const FormatOptions& options) override;
  void AddCue(const Cue& cue) override;
  void Finish() override {}
  std::size_t FilesWritten() const override { return 0; }

 private:
  std::vector<ListedDisc>& discs_;
};

// Reads the data file at `path` as a run does (Run), writing nothing, and
// appends its discs to `discs`. The result and the failures raised are
// Run's.
bool ListDiscs(const std::string& path, const GenerationSettings& settings, RunHost& host, bool& abortRequested,
               std::vector<ListedDisc>& discs);

}  // namespace rbtk
