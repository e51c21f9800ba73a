// What the data file interpreter hands to the players' writers, and what it
// needs of the program around it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine_error.h"

namespace rbtk {

// The edition label of the source disc; empty until an edition rule matches.
using SourceEdition = std::string;

// All fields are Shift-JIS texts as the data file writes them, empty when it
// gives no value.
struct FormatOptions {
  std::string artist;          // [rbtk] Artist
  std::string cdwordsVersion;  // [CDWords] Version
  std::string dsmpVersion;     // [DSMP] Version
  std::string dsmpAdjust;      // [DSMP] Adjust
  std::string dsmpPresenter;   // [DSMP] Presenter
};

struct DiscInfo {
  std::string key;  // the disc section header without its brackets
  std::string title;
  std::string cdwordsId;
  std::string dsmpId;
  std::string artist;  // the disc's own artist, else the data file's
};

struct TrackInfo {
  std::string number;  // as written in the track header, trimmed
  std::string title;
  std::string data;  // lyric file, relative to the source disc's root
  std::string comment;
};

// The texts are views that hold while AddCue runs: a writer that keeps one
// keeps a copy.
struct Cue {
  std::string_view start;  // hundredths of a second, decimal, as written
  std::string_view end;
  std::string_view text;  // the cleaned lyric line
};

// One player's output for one data file. The interpreter calls every writer
// in the order BeginDisc, BeginTrack, AddCue..., and Finish once at the end of
// a run that was not ended by a raised failure.
class LyricsWriter {
 public:
  virtual ~LyricsWriter() = default;
  // False: the writer could not prepare the disc and has told the user; the
  // run stops.
  virtual bool BeginDisc(const DiscInfo& disc, const FormatOptions& options) = 0;
  // Called for every track, with or without lyrics, before its lyrics load.
  virtual void BeginTrack(const DiscInfo& disc, const TrackInfo& track,
                          const FormatOptions& options) = 0;
  virtual void AddCue(const Cue& cue) = 0;
  virtual void Finish() = 0;
  // How many of the files that the writer makes it has written so far, by
  // its own measure (each writer says what it counts).
  virtual std::size_t FilesWritten() const = 0;
};

// The program around a run: progress display, message pump, registration.
class RunHost {
 public:
  virtual ~RunHost() = default;
  virtual void SetProgressMaximum(std::size_t maximum) = 0;
  virtual void SetProgressPosition(std::size_t position) = 0;
  // k: 1 disc title, 2 song title, 3 percent.
  virtual void SetStatus(int k, const std::string& text) = 0;
  // Lets the platform handle pending input; the abort button acts through it.
  virtual void ProcessPendingMessages() = 0;
  // Registers the kind of data file with the update checker under `build`.
  virtual void RegisterDataFile(int build) = 0;
  // A line of the data file that could not be handled: `error` names the
  // file and the line and says what is wrong. True passes over the line and
  // goes on with the next; false (the program's way) ends the run by raising
  // `error`. A check of data files answers true to find every fault in one
  // pass.
  virtual bool ContinueAfterFailedLine(const EngineError& error) {
    (void)error;
    return false;
  }
};

}  // namespace rbtk
