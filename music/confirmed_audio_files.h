// The audio files that the user confirmed in the match, as the LRC writer
// asks for them; the lyrics written into their tags; and what the run left
// alone or could not write beside and in them.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "audio_file.h"
#include "audio_of_tracks.h"
#include "library_match.h"
#include "listed_discs.h"
#include "lrc_writer.h"
#include "lyrics_tag.h"

namespace rbtk {

// An audio file whose lyrics tag was not written, and why.
struct TagNotWritten {
  NativePath audioFile;
  LyricsTagOutcome outcome;
};

class ConfirmedAudioFiles final : public AudioFilesOfTracks {
 public:
  // Takes the confirmed matches of `match` now, with each file's stamp from
  // the scan; a later change to them is not seen. `tagOptions` are those of
  // every lyrics tag written.
  ConfirmedAudioFiles(const std::vector<ListedDisc>& discs, const MusicLibrary& library, const LibraryMatch& match,
                      const LyricsTagOptions& tagOptions = {});

  std::vector<NativePath> AudioFilesOf(const DiscInfo& disc, const TrackInfo& track) const override {
    return audio_.FilesOf(disc, track);
  }
  std::vector<ImagePlace> ImagesOf(const DiscInfo& disc, const TrackInfo& track) const override {
    return audio_.ImagesOf(disc, track);
  }
  void LeftAlone(const NativePath& lrcFile) override { leftAlone_.push_back(lrcFile); }
  // A file that changed since the scan is not touched (WriteLyricsTag).
  void WriteLyricsTag(const NativePath& audioFile, const std::string& utf8Text) override;

  // The LRC files left alone so far, in the order the writer met them.
  const std::vector<NativePath>& LeftAloneFiles() const { return leftAlone_; }
  // The tags not written so far, in the same order; a tag that held the
  // lyrics already counts as written.
  const std::vector<TagNotWritten>& TagsNotWritten() const { return tagsNotWritten_; }

 private:
  AudioOfTracks audio_;
  std::map<NativePath, FileStamp> stamps_;  // as the scan found them, then as written
  LyricsTagOptions tagOptions_;
  std::vector<NativePath> leftAlone_;
  std::vector<TagNotWritten> tagsNotWritten_;
};

// Why a lyrics tag was not written, as the user is told: Shift-JIS.
std::string TagNotWrittenNote(LyricsTagOutcome outcome);

}  // namespace rbtk
