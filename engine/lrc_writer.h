// LRC files, the synchronised lyrics that today's players read beside the
// audio file: one text file per track with header tags and a line
//   [mm:ss.xx]words
// per cue, in time order, and a line with only the end's tag where the words
// pause, so that players clear them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_system.h"
#include "lyrics_writer.h"
#include "pending_track.h"
#include "text_lines.h"

namespace rbtk {

// The user's audio files that a track's LRC files go beside: found in the
// music library and confirmed by the user before the run.
class AudioFilesOfTracks {
 public:
  virtual ~AudioFilesOfTracks() = default;
  // The audio files of `track` on `disc`; empty where none was confirmed.
  virtual std::vector<NativePath> AudioFilesOf(const DiscInfo& disc, const TrackInfo& track) const = 0;
  // The LRC file `lrcFile` was there, not written by this program, and was
  // left as it is.
  virtual void LeftAlone(const NativePath& lrcFile) = 0;
  // Writes a track's LRC text, `utf8Text` (UTF-8, lines ending in LF), into
  // the lyrics tag of its audio file `audioFile`. A file that is not written
  // is this object's to report; it never stops the run.
  virtual void WriteLyricsTag(const NativePath& audioFile, const std::string& utf8Text) = 0;
};

struct LRCOptions {
  std::string outputFolder;  // empty: no files in a folder of their own
  std::string nameTemplate;  // see LRCFileStem
  // The files in Shift-JIS as the data carries it, lines ending in CR LF for
  // old Windows players; else UTF-8, lines ending in LF alone, which every
  // reader takes.
  bool shiftJIS = false;
  bool gapLines = false;  // a line with the end's tag where the words pause
  // Where given, each track's LRC file also goes beside each of its audio
  // files, named as the audio file with ".lrc" for its extension. An
  // existing one that this program did not write (WrittenByThisProgram) is
  // left alone unless replaceOthers; an empty one holds nothing to keep.
  AudioFilesOfTracks* audioFiles = nullptr;
  bool replaceOthers = false;
  // Beside the audio files, the same text also goes into each one's lyrics
  // tag (AudioFilesOfTracks::WriteLyricsTag), in UTF-8 whatever the files'
  // encoding.
  bool lyricsInTags = false;
};

// A track's cues are gathered in memory and its file is written as
// PendingTrack promises. Texts are converted as they arrive, so that one
// without a UTF-8 form fails at its own line of the data file.
class LRCWriter : public LyricsWriter {
 public:
  explicit LRCWriter(LRCOptions options);

  // Makes no folder: those that the name template gives are made as each
  // file is written.
  bool BeginDisc(const DiscInfo& disc, const FormatOptions& options) override;
  void BeginTrack(const DiscInfo& disc, const TrackInfo& track, const FormatOptions& options) override;
  void AddCue(const Cue& cue) override;
  void Finish() override;

  // How many files were written, in the output folder and beside audio files.
  std::size_t FilesWritten() const override { return filesWritten_; }

 private:
  struct TimedLine {
    long long start;  // hundredths of a second
    long long end;
    std::string text;  // in the file's encoding
  };

  // `text` in the file's encoding. Throws EngineError when it has no UTF-8
  // form and the file is UTF-8.
  std::string Encoded(const std::string& text) const;
  void WriteFile(const std::string& name);
  void WriteBesideAudioFiles(const TextLines& lines);
  // The track's lines as a lyrics tag holds them: in UTF-8, ending in LF.
  // Throws EngineError where a line has no UTF-8 form.
  std::string LyricsTagText(const TextLines& lines) const;

  const LRCOptions options_;
  const std::string programName_;  // "るびてか" and the version, for [re:]
  std::vector<std::pair<const char*, std::string>> pendingTags_;  // as the data file has them
  TextLines pendingHeader_;  // the tag lines, encoded at the track's first cue
  std::vector<TimedLine> pendingCues_;
  std::vector<NativePath> pendingAudioFiles_;
  std::size_t filesWritten_ = 0;
  PendingTrack pending_;  // last: its destructor still writes the members above
};

// True when the LRC text `text` was written by this program, in either of
// its encodings: its [re:] tag names the program.
bool WrittenByThisProgram(std::string_view text);

// The LRC time tag of a count of hundredths of a second: [mm:ss.xx], the
// minutes at least two digits and not capped.
std::string LRCTimeTag(long long hundredths);

}  // namespace rbtk
