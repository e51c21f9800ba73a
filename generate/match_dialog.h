// The match dialog: before LRC files are written beside the user's audio
// files, the user sees which audio file each track of the data files found
// and why, confirms the doubtful ones, and starts the run or cancels it.
#pragma once

#include <windows.h>

#include <vector>

#include "library_match.h"
#include "match_table.h"

namespace rbtk {

// Shows the match modally, owned by `owner`: one row of the list for each
// row of `table` (MatchTable of `match`), and below it the album folders of
// `albums` (UnservedAlbums). A row is ticked where its file gets an LRC
// file: a found one is ticked, one not found is not, and neither changes;
// only a doubtful row is the user's to tick, and shows at first what its
// TrackMatch::confirmed says. "生成開始" writes each doubtful row's tick into
// its TrackMatch::confirmed and answers true; "キャンセル", Esc and the close
// box answer false and leave `match` as it was. F1 shows the manual's page
// on LRC files beside the audio files.
bool ShowMatchDialog(HWND owner, const std::vector<MatchTableRow>& table, const std::vector<PathNote>& albums,
                     LibraryMatch& match);

}  // namespace rbtk
