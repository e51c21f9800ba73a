#include "library_report.h"

#include <string>

#include "match_table.h"
#include "message_catalog.h"
#include "terminal.h"

namespace rbtk::cli {
namespace {

void PrintNotesOfPaths(const char* caption, const std::vector<std::pair<NativePath, std::string>>& notes) {
  if (notes.empty()) return;
  Write(Stream::Output, std::string("\n") + caption + "\n");
  for (const auto& [path, note] : notes) {
    WritePath(Stream::Output, path);
    Write(Stream::Output, "\t" + note + "\n");
  }
}

}  // namespace

void PrintMatchTable(const LibraryPlan& plan) {
  std::string captions;
  for (const char* caption : kMatchTableColumns) captions += std::string(captions.empty() ? "" : "\t") + caption;
  Write(Stream::Output, captions + "\n");
  for (const MatchTableRow& row : MatchTable(plan.discs, plan.library, plan.match)) {
    Write(Stream::Output, row.disc + "\t" + row.track + "\t" + row.title + "\t");
    WritePath(Stream::Output, row.file);
    Write(Stream::Output, "\t" + row.reason + "\n");
  }
  std::vector<std::pair<NativePath, std::string>> albums;
  for (const AlbumNote& album : UnservedAlbums(plan.discs, plan.library, plan.match)) {
    albums.emplace_back(album.folder, album.note);
  }
  PrintNotesOfPaths(kUnservedAlbumsCaption, albums);
  std::vector<std::pair<NativePath, std::string>> passedOver;
  for (const UnreadFile& file : plan.library.unread) {
    passedOver.emplace_back(file.path.lexically_relative(plan.library.folder), UnreadNote(file.reason));
  }
  PrintNotesOfPaths(kPassedOverCaption, passedOver);
}

void ReportPassedOver(const LibraryPlan& plan, ConsoleHost& host) {
  for (const UnreadFile& file : plan.library.unread) host.ShowWarning(file.path, UnreadNote(file.reason));
  for (const TrackRow& row : plan.match.rows) {
    for (const TrackMatch& found : row.files) {
      if (!found.confirmed) host.ShowWarning(plan.library.files[found.file].path, MessageText<MessageId::DoubtfulNotWritten>());
    }
  }
}

void ReportLeftAlone(const ConfirmedAudioFiles& audioFiles, ConsoleHost& host) {
  for (const NativePath& lrcFile : audioFiles.LeftAloneFiles()) {
    host.ShowWarning(lrcFile, MessageText<MessageId::LRCFileLeftAlone>());
  }
}

}  // namespace rbtk::cli
