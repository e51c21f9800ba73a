// A match of a data file's disc with a small music library, made by hand as
// the match gives it, and its table as MatchTable and UnservedAlbums give
// them: a track found by number and title, one
// whose file's name Shift-JIS cannot write, a doubtful one (number alone),
// one not found, and an album folder that serves no disc. For the match
// dialog's test and the manual's picture of it.
#pragma once

#include <vector>

#include "library_match.h"
#include "match_table.h"

namespace rbtk::test {

struct MatchExample {
  std::vector<ListedDisc> discs;
  MusicLibrary library;
  LibraryMatch match;
  std::vector<MatchTableRow> table;
  std::vector<PathNote> albums;
};

MatchExample MakeMatchExample();

// The rows of the example's table: which one is doubtful, which not found.
inline constexpr std::size_t kDoubtfulRow = 2;
inline constexpr std::size_t kNotFoundRow = 3;

}  // namespace rbtk::test
