/*
 * Prints the library plan and the written lyrics as lines on standard output, and sends doubtful
 * matches, passed-over files and files left alone to the host as warnings. The functions keep no
 * state between calls and change neither the plan nor any file. File paths go through WritePath or
 * the host as native paths, not joined into Shift-JIS text, which could not hold every name.
 */
#include "library_report.h"

#include <string>

#include "match_table.h"
#include "message_catalog.h"
#include "terminal.h"

namespace rbtk::cli {
namespace {

void PrintNotes(const char* caption, const std::vector<PathNote>& notes) {
  if (notes.empty()) return;
  Write(Stream::Output, std::string("\n") + caption + "\n");
  for (const PathNote& note : notes) {
    WritePath(Stream::Output, {}, note.path, "\t" + note.note + "\n");
  }
}

// Why the doubtful match `found` gets no LRC file.
std::string NotWrittenNote(const TrackMatch& found) {
  // The first reason that holds wins: a match outside the album whose audio also ends before the
  // lyrics gets only the note about its ending.
  if (found.endsBeforeLyrics) return MessageText<MessageId::EndsBeforeLyricsNotWritten>();
  if (found.matchedBy == TrackMatchedBy::OutsideAlbum) return MessageText<MessageId::OutsideAlbumNotWritten>();
  return MessageText<MessageId::DoubtfulNotWritten>();
}

}  // namespace

void PrintMatchTable(const LibraryPlan& plan, const GenerationSettings& settings) {
  std::string captions;
  // A tab goes before a caption once `captions` holds text, so the line neither starts nor ends
  // with one. This needs a first caption that is not empty.
  for (const char* caption : kMatchTableColumns) captions += std::string(captions.empty() ? "" : "\t") + caption;
  Write(Stream::Output, MatchSummary(plan.match) + "\n" + captions + "\n");
  for (const MatchTableRow& row : PlanTable(plan, settings)) {
    WritePath(Stream::Output, row.disc + "\t" + row.track + "\t" + row.title + "\t", row.file, "\t" + row.reason + "\n");
  }
  PrintNotes(kUnservedAlbumsCaption, UnservedAlbums(plan.discs, plan.library, plan.match));
  PrintNotes(kPassedOverCaption, PassedOver(plan.library));
}

void PrintWrittenLyrics(const WrittenLyrics& lyrics) {
  Write(Stream::Output, MessageText<MessageId::LyricsToRemove>(std::to_string(lyrics.lrcFiles.size()),
                                                               std::to_string(lyrics.taggedFiles.size())) +
                            "\n");
  for (const NativePath& lrcFile : lyrics.lrcFiles) WritePath(Stream::Output, {}, lrcFile, "\n");
  for (const AudioFile& file : lyrics.taggedFiles) WritePath(Stream::Output, {}, file.path, "\n");
}

void ReportPassedOver(const LibraryPlan& plan, ConsoleHost& host) {
  // These paths are relative to the music folder, as the table prints them, so a warning puts the
  // folder before them.
  for (const PathNote& file : PassedOver(plan.library)) host.ShowWarning(plan.library.folder / file.path, file.note);
  for (const TrackRow& row : plan.match.rows) {
    for (const TrackMatch& found : row.files) {
      // A track can have several files: confirmed ones are skipped, and each doubtful one gets its
      // own warning.
      if (found.confirmed) continue;
      host.ShowWarning(plan.library.files[found.file].path, NotWrittenNote(found));
    }
  }
}

void ReportLeftAlone(const ConfirmedAudioFiles& audioFiles, ConsoleHost& host) {
  for (const NativePath& lrcFile : audioFiles.LeftAloneFiles()) {
    host.ShowWarning(lrcFile, MessageText<MessageId::LRCFileLeftAlone>());
  }
  for (const TagNotWritten& tag : audioFiles.TagsNotWritten()) {
    host.ShowWarning(tag.audioFile, TagNotWrittenNote(tag.outcome));
  }
}

}  // namespace rbtk::cli
