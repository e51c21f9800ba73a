// The match as the user sees it, row by row: the window's list and
// rbtk-generate's table show the same columns, in the same words.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "audio_file.h"
#include "library_match.h"
#include "listed_discs.h"
#include "lyrics_tag.h"

namespace rbtk {

// The captions of the table's columns, in the order of MatchTableRow's
// fields: CD, track number, title, audio file, reason.
inline constexpr const char* kMatchTableColumns[] = {"ＣＤ", "曲番号", "曲名", "音楽ファイル", "理由"};

// The captions of the lists below the table.
inline constexpr const char kUnservedAlbumsCaption[] = "どのＣＤにも使わないアルバムのフォルダ";
inline constexpr const char kPassedOverCaption[] = "読めなかったファイル";

// Texts are Shift-JIS, from the message catalogue and the data file.
struct MatchTableRow {
  std::string disc;    // the disc's title
  std::string track;   // the track's number, as the data file writes it
  std::string title;   // the track's title
  NativePath file;     // relative to the music folder; empty where none was found
  std::string reason;  // why it matched, or that nothing was found
  std::size_t row;     // into LibraryMatch::rows
  std::size_t match;   // into that row's files; meaningless where none was found
  bool found;
  bool doubtful;  // found by its number alone: written only once confirmed
};

// One row per file found for a track, and one for a track with none, in the
// order of LibraryMatch::rows. Where lyrics go into the tags too (`tags`),
// the reason of each file found also says which tag, and by which route
// where `routes` has one for it (LyricsTagNote).
std::vector<MatchTableRow> MatchTable(const std::vector<ListedDisc>& discs, const MusicLibrary& library,
                                      const LibraryMatch& match, const LyricsTagOptions* tags = nullptr,
                                      const std::map<NativePath, LyricsTagRoute>* routes = nullptr);

// How many tracks have a file that is sure, how many doubtful ones alone,
// and how many none, as the user is told above the table.
std::string MatchSummary(const LibraryMatch& match);

// A folder or file of the music folder that the run passes over, and why.
struct PathNote {
  NativePath path;   // relative to the music folder
  std::string note;  // Shift-JIS
};

// The groups that serve no CD, in the order of their folders: they matched
// none, or several.
std::vector<PathNote> UnservedAlbums(const std::vector<ListedDisc>& discs, const MusicLibrary& library,
                                     const LibraryMatch& match);

// The files and folders that the scan passed over (MusicLibrary::unread),
// in its order.
std::vector<PathNote> PassedOver(const MusicLibrary& library);

}  // namespace rbtk
