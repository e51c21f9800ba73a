// DSMP's lyric files: per disc a playlist (<disc key>.plst in the output
// folder) listing the disc's CD tracks, per track a lyric file (.lyr) whose
// lines are keyed by time in milliseconds. Both are INI files, updated in
// place: keys this run does not write keep their values.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "ini_file.h"
#include "lyrics_writer.h"
#include "output_naming.h"

namespace rbtk {

class DSMPWriter : public LyricsWriter {
 public:
  explicit DSMPWriter(TrackFileOptions options) : options_(std::move(options)) {}

  bool BeginDisc(const DiscInfo& disc, const FormatOptions& options) override;
  void BeginTrack(const DiscInfo& disc, const TrackInfo& track, const FormatOptions& options) override;
  void AddCue(const Cue& cue) override;
  void Finish() override;

  // How many playlists and lyric files were opened.
  std::size_t FilesWritten() const override { return filesWritten_; }

 private:
  void AddPlaylistEntry(const DiscInfo& disc, const TrackInfo& track, const FormatOptions& options,
                        const std::string& lyricsPath);
  std::unique_ptr<IniFile> Open(const std::string& relative);

  const TrackFileOptions options_;
  std::unique_ptr<IniFile> playlistFile_;
  std::unique_ptr<IniFile> lyricsFile_;
  std::size_t filesWritten_ = 0;
};

// The key of a time in a lyric file: MM:SS:mmm from a count of hundredths of
// a second, read as milliseconds by appending "0". Throws EngineError when
// that is no decimal integer.
std::string DSMPTimeKey(std::string_view hundredths);

}  // namespace rbtk
