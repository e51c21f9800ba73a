/*
 * Turns the result of a match into the Shift-JIS texts and rows shown to the user. MatchTable
 * walks match.rows and follows the indexes stored there into the discs, the library's files and
 * the match's groups, none of them range-checked, so all its arguments must belong to the same
 * scan and match. Each reason is built from left to right: how disc and track matched, then
 * remarks on the file, then the note on its tags. The other public functions condense the same
 * data into counts and notes on paths. No state is kept between calls.
 */
#include "match_table.h"

#include "message_catalog.h"

namespace rbtk {
namespace {

// Between the CDs' titles in a note.
constexpr std::string_view kTitleSeparator = "、";
// Between the reason of a match and what goes into the file's tags.
constexpr std::string_view kNoteSeparator = "／";

// NumberOnly leaves the switch for the final return, so every path yields a text.
std::string_view TrackReason(TrackMatchedBy by) {
  switch (by) {
    case TrackMatchedBy::NumberAndTitle:
      return CatalogEntry(MessageId::TrackByNumberAndTitle).text;
    case TrackMatchedBy::Number:
      return CatalogEntry(MessageId::TrackByNumber).text;
    case TrackMatchedBy::OutsideAlbum:
      return CatalogEntry(MessageId::TrackOutsideAlbum).text;
    case TrackMatchedBy::Title:
      return CatalogEntry(MessageId::TrackByTitle).text;
    case TrackMatchedBy::NumberOnly:
      break;
  }
  return CatalogEntry(MessageId::TrackByNumberOnly).text;
}

// The track's reason is worked into the message for the disc's reason, so one call gives the whole
// phrase. Only a match by disc ID also names the tag that held the ID.
std::string Reason(const AlbumGroup& group, TrackMatchedBy track) {
  // The file's album serves no disc.
  if (track == TrackMatchedBy::OutsideAlbum) return std::string(TrackReason(track));
  switch (group.matchedBy) {
    case DiscMatchedBy::DiscId:
      return MessageText<MessageId::MatchedByDiscId>(group.idTag, TrackReason(track));
    case DiscMatchedBy::Lengths:
      return MessageText<MessageId::MatchedByLengths>(TrackReason(track));
    case DiscMatchedBy::TitlesAndLengths:
      return MessageText<MessageId::MatchedByTitlesAndLengths>(TrackReason(track));
    case DiscMatchedBy::Titles:
      break;
  }
  return MessageText<MessageId::MatchedByAlbumTitle>(TrackReason(track));
}

// The titles of the discs `chosen`, in turn.
std::string DiscTitles(const std::vector<ListedDisc>& discs, const std::vector<std::size_t>& chosen) {
  std::string titles;
  for (std::size_t d : chosen) {
    // The separator goes before each title but the first: titles A and B give "A、B", and A alone
    // stays "A".
    if (!titles.empty()) titles += kTitleSeparator;
    titles += discs[d].disc.title;
  }
  return titles;
}

std::string SeveralDiscsNote(const std::vector<ListedDisc>& discs, const std::vector<std::size_t>& matched) {
  return MessageText<MessageId::AlbumMatchesSeveralDiscs>(DiscTitles(discs, matched));
}

std::string UnreadNote(UnreadReason reason) {
  switch (reason) {
    case UnreadReason::NotAudio:
      return MessageText<MessageId::FileNotAudio>();
    case UnreadReason::Unreadable:
      return MessageText<MessageId::FileUnreadable>();
    case UnreadReason::LinkLoops:
      return MessageText<MessageId::LinkLoops>();
    case UnreadReason::FolderUnread:
      break;
  }
  return MessageText<MessageId::FolderUnread>();
}

// The route of `file` among `routes`; none where it has none there, or
// there are none.
LyricsTagRoute RouteOf(const std::map<NativePath, LyricsTagRoute>* routes, const NativePath& file) {
  if (!routes) return LyricsTagRoute::None;
  const auto found = routes->find(file);
  return found == routes->end() ? LyricsTagRoute::None : found->second;
}

}  // namespace

std::vector<MatchTableRow> MatchTable(const std::vector<ListedDisc>& discs, const MusicLibrary& library,
                                      const LibraryMatch& match, const LyricsTagOptions* tags,
                                      const std::map<NativePath, LyricsTagRoute>* routes) {
  std::vector<MatchTableRow> table;
  for (std::size_t r = 0; r < match.rows.size(); ++r) {
    const TrackRow& row = match.rows[r];
    const ListedDisc& disc = discs[row.disc];
    const ListedTrack& track = disc.tracks[row.track];
    // Starts out as the row of a track without a file. The loop below reuses it for each file
    // found, so every field that differs between files must be set anew there.
    MatchTableRow shown{disc.disc.title,
                        track.track.number,
                        track.track.title,
                        {},
                        MessageText<MessageId::TrackNotFound>(),
                        r,
                        0,
                        false,
                        false};
    // A track with no file gives one row, and a track with two files gives two, which share `row`
    // and have `match` 0 and 1.
    if (row.files.empty()) table.push_back(shown);
    for (std::size_t m = 0; m < row.files.size(); ++m) {
      const TrackMatch& found = row.files[m];
      shown.file = library.files[found.file].path.lexically_relative(library.folder);
      // Assigned, not appended: this drops the "not found" text, or the reason of the file before.
      // The remarks below are then added to it.
      shown.reason = Reason(match.groups[found.group], found.matchedBy);
      if (!found.otherDiscs.empty()) shown.reason += MessageText<MessageId::TrackAlsoOnDiscs>(DiscTitles(discs, found.otherDiscs));
      if (found.endsBeforeLyrics) shown.reason += MessageText<MessageId::TrackEndsBeforeLyrics>();
      if (found.imageTrack) {
        // imageTrack is an index into the file's imageTracks; the user is shown the number stored
        // there, not the index.
        const int number = library.files[found.file].imageTracks[*found.imageTrack].number;
        shown.reason += MessageText<MessageId::TrackInImage>(std::to_string(number));
      }
      if (tags) {
        const AudioFile& file = library.files[found.file];
        // Routes are looked up by the file's path as the library holds it, not by the relative
        // path shown in the row.
        shown.reason += std::string(kNoteSeparator) + LyricsTagNote(file, *tags, RouteOf(routes, file.path));
      }
      shown.match = m;
      shown.found = true;
      shown.doubtful = found.doubtful();
      table.push_back(shown);
    }
  }
  return table;
}

std::string MatchSummary(const LibraryMatch& match) {
  std::size_t found = 0;
  std::size_t doubtful = 0;
  std::size_t missing = 0;
  for (const TrackRow& row : match.rows) {
    // One sure file is enough for the track to count as found. any_of is false for an empty list,
    // so the next line tests for no files first. Rows with {doubtful, sure}, {doubtful} and {}
    // count as 1 found, 1 doubtful and 1 missing; the three counts add up to the number of rows.
    const bool sure = std::any_of(row.files.begin(), row.files.end(), [](const TrackMatch& file) { return !file.doubtful(); });
    ++(row.files.empty() ? missing : sure ? found : doubtful);
  }
  return MessageText<MessageId::MatchSummary>(std::to_string(found), std::to_string(doubtful), std::to_string(missing));
}

std::vector<PathNote> UnservedAlbums(const std::vector<ListedDisc>& discs, const MusicLibrary& library,
                                     const LibraryMatch& match) {
  std::vector<PathNote> notes;
  for (const AlbumGroup& group : match.groups) {
    // Exactly one disc means that the group serves it.
    if (group.discs.size() == 1) continue;
    notes.push_back(PathNote{
        group.folder.lexically_relative(library.folder),
        group.discs.empty() ? MessageText<MessageId::AlbumMatchesNoDisc>() : SeveralDiscsNote(discs, group.discs)});
  }
  return notes;
}

std::vector<PathNote> PassedOver(const MusicLibrary& library) {
  std::vector<PathNote> notes;
  for (const UnreadFile& file : library.unread) {
    notes.push_back({file.path.lexically_relative(library.folder), UnreadNote(file.reason)});
  }
  return notes;
}

}  // namespace rbtk
