// LRC files, the synchronised lyrics that today's players read beside the
// audio file: one text file per track with header tags and a line
//   [mm:ss.xx]words
// per cue, in time order, and a line with only the end's tag where the words
// pause, so that players clear them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_system.h"
#include "lyrics_writer.h"
#include "pending_track.h"
#include "text_lines.h"

namespace rbtk {

// A track's place in an audio file that holds the whole album (an image,
// with its cue sheet): the one LRC file beside the image gathers every
// track's lines, each shifted to where its track starts.
struct ImagePlace {
  NativePath image;
  long long start = 0;  // where the track starts in it, in hundredths of a second
  long long next = -1;  // where the next track starts; -1 where it is the last
};

// The user's audio files that a track's LRC files go beside: found in the
// music library and confirmed by the user before the run.
class AudioFilesOfTracks {
 public:
  virtual ~AudioFilesOfTracks() = default;
  // The audio files of `track` on `disc`; empty where none was confirmed.
  virtual std::vector<NativePath> AudioFilesOf(const DiscInfo& disc, const TrackInfo& track) const = 0;
  // The images that hold `track` on `disc`, and where; empty where none
  // was confirmed. All the tracks of an image are on one disc.
  virtual std::vector<ImagePlace> ImagesOf(const DiscInfo& disc, const TrackInfo& track) const {
    (void)disc;
    (void)track;
    return {};
  }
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
  // files, named as the audio file with ".lrc" for its extension; an
  // image's, with every track's lines, once its disc is done (the next
  // disc begins, or Finish: a run ended by a failure before that leaves it
  // as it was). An existing one that this program did not write
  // (WrittenByThisProgram) is left alone unless replaceOthers; an empty one
  // holds nothing to keep.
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
  struct TimedCue {
    long long start;  // hundredths of a second
    long long end;
    std::size_t textAt;  // its words in pendingText_, in the file's encoding
    std::size_t textSize;
  };
  // The lines of an image's LRC file, gathered track by track.
  struct ImageLines {
    struct Line {
      long long time;  // hundredths of a second
      std::string text;  // in the file's encoding; empty in a gap line
    };
    TextLines header;
    std::map<long long, std::vector<Line>> tracks;  // by where each starts
  };

  // Appends `text` to `out` in the file's encoding. Throws EngineError,
  // leaving `out` as it was, when it has no UTF-8 form and the file is UTF-8.
  void AppendEncoded(std::string_view text, std::string& out) const;
  // The header's tags of a file of the song `title` on `disc`, as the
  // data file gives them.
  std::vector<std::pair<const char*, std::string>> TagsOf(const std::string& title, const DiscInfo& disc,
                                                          const FormatOptions& options) const;
  // The header lines of the tags that have a value, encoded.
  TextLines HeaderOf(const std::vector<std::pair<const char*, std::string>>& tags) const;
  // Calls `add(time, text)` for each line of the pending track, from its
  // cues in order of their starts: its words, then a gap line (no text)
  // where they pause.
  template <typename Add>
  void ForEachLine(Add add) const;
  void WriteFile(const std::string& name);
  // Adds the pending track's lines, shifted, to each image that holds it;
  // a track gathered again replaces its lines.
  void GatherIntoImages();
  // Writes the LRC file of each image gathered, forgetting each one
  // written.
  void WriteImages();
  // A line of `time` and `words` (none in a gap line), with its line end.
  void AppendLine(std::string& text, long long time, std::string_view words) const;
  // Appends the header's lines to `text`, each with its line end.
  void AppendHeader(std::string& text, const TextLines& header) const;
  // `text`, an LRC file's, beside each of `audioFiles` and in its tag.
  void WriteBesideAudioFiles(const std::vector<NativePath>& audioFiles, std::string_view text);
  // The LRC file's text `text` as a lyrics tag holds it: in UTF-8, lines
  // ending in LF. Throws EngineError where a line has no UTF-8 form.
  std::string LyricsTagText(std::string_view text) const;

  const LRCOptions options_;
  // CR LF in Shift-JIS files, for old Windows players; else LF.
  const std::string_view lineEnd_;
  const std::string programName_;  // "るびてか" and the version, for [re:]
  std::vector<std::pair<const char*, std::string>> pendingTags_;  // as the data file has them
  std::vector<std::pair<const char*, std::string>> pendingImageTags_;  // those of its images' files
  TextLines pendingHeader_;  // the tag lines, encoded at the track's first cue
  std::vector<TimedCue> pendingCues_;
  std::string pendingText_;  // the words of pendingCues_, one after another
  std::vector<NativePath> pendingAudioFiles_;
  std::vector<ImagePlace> pendingImagePlaces_;
  std::map<NativePath, ImageLines> pendingImages_;
  std::string imagesDisc_;  // the key of the disc whose images are gathered
  std::string fileText_;  // the text of the last track's file
  std::size_t filesWritten_ = 0;
  PendingTrack pending_;  // last: its destructor still writes the members above
};

// True when the LRC text `text` was written by this program, in either of
// its encodings: its [re:] tag names the program.
bool WrittenByThisProgram(std::string_view text);

// Appends the LRC time tag of a count of hundredths of a second to `text`:
// [mm:ss.xx], the minutes at least two digits and not capped.
void AppendLRCTimeTag(std::string& text, long long hundredths);

}  // namespace rbtk
