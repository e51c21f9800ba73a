/*
 * Gathers the scan's stamps of the confirmed audio files and hands each to the free function
 * WriteLyricsTag when lyrics go into that file's tag. An outcome other than Written or
 * AlreadyThere is kept with its path, and TagNotWrittenNote turns such an outcome into the message
 * for it.
 */
#include "confirmed_audio_files.h"

#include "message_catalog.h"

namespace rbtk {

ConfirmedAudioFiles::ConfirmedAudioFiles(const std::vector<ListedDisc>& discs, const MusicLibrary& library,
                                         const LibraryMatch& match, const LyricsTagOptions& tagOptions)
    : audio_(discs, library, match, true), tagOptions_(tagOptions) {
  for (const TrackRow& row : match.rows) {
    for (const TrackMatch& found : row.files) {
      if (found.confirmed) stamps_[library.files[found.file].path] = library.files[found.file].stamp;
    }
  }
}

void ConfirmedAudioFiles::WriteLyricsTag(const NativePath& audioFile, const std::string& utf8Text) {
  // The `rbtk::` is needed: inside this member the bare name finds the member itself, which hides
  // the free function of the same name.
  const LyricsTagOutcome outcome = rbtk::WriteLyricsTag(audioFile, utf8Text, tagOptions_, stamps_[audioFile]);
  if (outcome != LyricsTagOutcome::Written && outcome != LyricsTagOutcome::AlreadyThere) {
    tagsNotWritten_.push_back({audioFile, outcome});
  }
}

std::string TagNotWrittenNote(LyricsTagOutcome outcome) {
  switch (outcome) {
    case LyricsTagOutcome::OthersKept:
      return MessageText<MessageId::TagOthersKept>();
    case LyricsTagOutcome::Changed:
      return MessageText<MessageId::TagFileChanged>();
    case LyricsTagOutcome::NotSupported:
      return MessageText<MessageId::TagFormatNotSupported>();
    case LyricsTagOutcome::NotReadable:
      return MessageText<MessageId::TagFileNotReadable>();
    case LyricsTagOutcome::NotSafe:
      return MessageText<MessageId::TagNotSafe>();
    case LyricsTagOutcome::NotWritten:
      return MessageText<MessageId::TagNotWritten>();
    case LyricsTagOutcome::InUse:
      return MessageText<MessageId::TagFileInUse>();
    // Neither is a failure, so neither has a message: both leave the switch for the empty text
    // below.
    case LyricsTagOutcome::Written:
    case LyricsTagOutcome::AlreadyThere:
      break;
  }
  return {};
}

}  // namespace rbtk
