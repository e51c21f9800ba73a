/*
 * Writes each disc's titles and cues into an INI file of its own and enters that file in the
 * shared CD-Words settings. BeginDisc must come before BeginTrack, and BeginTrack before AddCue,
 * since each uses the file or section set by the one before. Finish releases the last disc's file.
 */
#include "cdwords_writer.h"

#include <utility>

#include "decimal_number.h"
#include "output_naming.h"

namespace rbtk {

std::string WordsFolder(const std::string& cdwordsFolder, const std::string& dataFolder) {
  std::string words = dataFolder + "\\";
  std::string inside = cdwordsFolder + "\\";
  // With "C:\CDW", "C:\CDW\Words" becomes "Words\" and "C:\CDW" itself becomes empty. The "\" on
  // both sides keeps "C:\CDWX" from matching.
  if (words.compare(0, inside.size(), inside) == 0) words.erase(0, inside.size());
  return words;
}

CDWordsWriter::CDWordsWriter(CDWordsOptions options, IniFile& cdwordsIni)
    : options_(std::move(options)),
      cdwordsIni_(cdwordsIni),
      wordsFolder_(WordsFolder(options_.cdwordsPath, options_.outputFolder)) {}

bool CDWordsWriter::BeginDisc(const DiscInfo& disc, const FormatOptions& options) {
  cdwordsIni_.WriteString("WordsFile", disc.cdwordsId, wordsFolder_ + disc.key);
  // The previous disc's file is released here, before its pointer is replaced.
  UpdateAndRelease(wordsFile_);
  wordsFile_ = std::make_unique<IniFile>(OutputFilePath(options_.outputFolder, disc.key + ".dat"));
  ++filesWritten_;
  wordsFile_->WriteString("CD-Words", "Version", options.cdwordsVersion);
  wordsFile_->WriteString("Info", "Title", disc.title);
  wordsFile_->WriteString("Info", "Artist", disc.artist);
  return true;
}

void CDWordsWriter::BeginTrack(const DiscInfo&, const TrackInfo& track, const FormatOptions&) {
  wordsFile_->WriteString("Title", track.number, track.title);
  wordsSection_ = "Words" + track.number;
  // Cue keys start again at 1 in each track's section.
  cueCounter_ = 1;
}

void CDWordsWriter::AddCue(const Cue& cue) {
  // "start,end,text", made in place in the kept room.
  cueValue_.resize(cue.start.size() + cue.end.size() + cue.text.size() + 2);
  // The size must be exact: "10", "25" and "la" need 6 bytes and two commas, 8 in all.
  char* at = &cueValue_[0];
  for (std::string_view piece : {cue.start, std::string_view(","), cue.end, std::string_view(","), cue.text}) {
    at += piece.copy(at, piece.size());
  }
  wordsFile_->WriteString(wordsSection_, ZeroPadded(cueCounter_++, 3), cueValue_);
}

void CDWordsWriter::Finish() { UpdateAndRelease(wordsFile_); }

}  // namespace rbtk
