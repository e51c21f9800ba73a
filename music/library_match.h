// Which of the user's audio files belongs to which track of the data file.
//
// The files are grouped into albums: by folder, album tag and disc number;
// files without an album tag by folder alone, their titles and numbers then
// taken from their names (or their order). A disc matches a group
//   1. where a file of the group carries a disc ID (from any ripper's tag,
//      AudioFile::discId) equal to the disc's CD-Words or DSMP ID (letter
//      case ignored): that decides, whatever the titles say;
//   2. otherwise where the group is a lossless copy of a whole CD, its
//      files' lengths the CD's tracks' (AudioFile::cdFrames), and the CDDB
//      ID of the TOC that they make is the disc's: that decides too;
//   3. otherwise where the album's title equals the disc's (TitleKey) and
//      most of the group's track titles agree with the disc's;
//   4. otherwise where most of the group's track titles agree with the
//      disc's and its files are as many as the disc's tracks and as long as
//      the disc within 1 s and 0.1 s for each track (the disc's ID tells
//      both): lossy files are only near their tracks' lengths, so that the
//      lengths alone decide nothing.
// Every group that matches a disc serves it (a FLAC and an MP3 copy of one
// album both get LRC files); a group that matches two discs serves none:
// nothing is guessed. Within a disc a track takes, from each group that
// serves it, the file of its number when the titles agree, else the file
// whose title agrees; a file of its number whose title disagrees is
// doubtful, and is not written unless the user confirms it; so is a file
// that ends before the track's last lyric line starts. A file that no
// matched album holds (a best-of, a folder of singles) whose title and
// artist are a track's is doubtful too, on that track's row: a live or
// acoustic version has them as well. Where the disc
// was decided by its identity (1 and 2), the number is the CD's own and
// decides, whatever the title (romanised titles are common).
// A file that holds the whole album (an image, AudioFile::imageTracks) is
// an album of its own, and each track of its cue sheet stands for a file
// above: its title, number and length are the sheet's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "audio_file.h"
#include "listed_discs.h"

namespace rbtk {

enum class DiscMatchedBy { DiscId, Lengths, Titles, TitlesAndLengths };
// Number: the number alone, on a disc decided by its identity.
// OutsideAlbum: title and artist, the file outside any matched album.
enum class TrackMatchedBy { NumberAndTitle, Number, Title, NumberOnly, OutsideAlbum };

struct AlbumGroup {
  NativePath folder;
  // UTF-8; where the files have no album tag, the folder's name, or an
  // image's own name
  std::string album;
  int discNumber = 0;
  std::vector<std::size_t> files;  // into MusicLibrary::files, in track order; an image alone
  // The discs that it matched, into the list of discs: one that it serves,
  // none, or two and more that it does not serve.
  std::vector<std::size_t> discs;
  DiscMatchedBy matchedBy = DiscMatchedBy::Titles;  // where it matched any
  std::string idTag;  // DiscId: the tag whose ID matched, as rippers name it
};

struct TrackMatch {
  std::size_t file = 0;  // into MusicLibrary::files
  // Where the file holds the whole album (an image), the track of it, into
  // its AudioFile::imageTracks; none where the file is the track's alone.
  std::optional<std::size_t> imageTrack;
  std::size_t group = 0;  // into LibraryMatch::groups: the file's own, which serves this disc unless OutsideAlbum
  TrackMatchedBy matchedBy = TrackMatchedBy::NumberAndTitle;
  bool doubtful() const {
    return matchedBy == TrackMatchedBy::NumberOnly || matchedBy == TrackMatchedBy::OutsideAlbum || endsBeforeLyrics;
  }
  bool confirmed = false;  // gets its LRC file; at first every match but a doubtful one
  // The file ends before the track's last lyric line starts: another
  // version (a radio edit, a file cut short), and so doubtful.
  bool endsBeforeLyrics = false;
  // OutsideAlbum: the other discs that have a track of this title and
  // artist, into the list of discs.
  std::vector<std::size_t> otherDiscs;
};

// One per track of every disc, disc by disc and track by track.
struct TrackRow {
  std::size_t disc;   // into the list of discs
  std::size_t track;  // into that disc's tracks
  std::vector<TrackMatch> files;  // empty: not found
};

struct LibraryMatch {
  std::vector<TrackRow> rows;
  std::vector<AlbumGroup> groups;  // those with no disc are the albums that matched none
};

LibraryMatch MatchLibrary(const std::vector<ListedDisc>& discs, const MusicLibrary& library);

}  // namespace rbtk
