// CD-Words' lyric files: one INI file per disc, <disc key>.dat in the output
// folder, and the disc's entry in CD-Words' own settings file, by which the
// player finds the lyrics of a disc from its ID.
#pragma once

#include <memory>
#include <string>

#include "ini_file.h"
#include "lyrics_writer.h"

namespace rbtk {

struct CDWordsOptions {
  std::string cdwordsPath;  // the CD-Words folder, or its settings file
  std::string outputFolder;
};

// Existing lyric files are updated in place: keys this run does not write
// keep their values.
class CDWordsWriter : public LyricsWriter {
 public:
  // `cdwordsIni` is the open settings file of the installed CD-Words, owned
  // by the caller, who also puts the entries on disk (RunDataFiles does so
  // once per data file).
  CDWordsWriter(CDWordsOptions options, IniFile& cdwordsIni);

  bool BeginDisc(const DiscInfo& disc, const FormatOptions& options) override;
  void BeginTrack(const DiscInfo& disc, const TrackInfo& track, const FormatOptions& options) override;
  void AddCue(const Cue& cue) override;
  void Finish() override;

  // How many lyric files were opened.
  std::size_t FilesWritten() const override { return filesWritten_; }

 private:
  const CDWordsOptions options_;
  IniFile& cdwordsIni_;
  // The output folder as the settings file names it: relative to the
  // CD-Words folder when it lies inside it. Empty or ending with "\".
  std::string wordsFolder_;
  std::unique_ptr<IniFile> wordsFile_;
  std::string wordsSection_;  // "Words" + the current track's number
  int cueCounter_ = 1;
  std::string cueValue_;  // the value of the cue being written, kept for its room
  std::size_t filesWritten_ = 0;
};

// What the settings file's entry puts before the disc key: `dataFolder` + "\"
// without the leading `cdwordsFolder` + "\" (an exact byte comparison).
std::string WordsFolder(const std::string& cdwordsFolder, const std::string& dataFolder);

}  // namespace rbtk
