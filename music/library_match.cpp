#include "library_match.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

#include "disc_toc.h"
#include "title_key.h"

namespace rbtk {
namespace {

// What a file's name says, for the tags that a file lacks. A stem that
// begins with a number and a separator, "01 - Title", "01. Title",
// "01_Title", gives that number and the title after the separators; one
// that begins "1-01 Title" (disc and track) gives track 1. A number that runs
// on into the title ("100万回のキス") is the title's own.
struct NameParts {
  int number = 0;  // 0: none
  std::string title;
};

constexpr std::string_view kNameSeparators = " -._";

// The decimal number at `at`, which moves past it; false where none is there.
bool ReadNumber(std::string_view text, std::size_t& at, int& number) {
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data() + at, end, value);
  if (error != std::errc() || value > 0x7FFFFFFFu) return false;
  number = static_cast<int>(value);
  at = static_cast<std::size_t>(stop - text.data());
  return true;
}

bool SeparatorOrEnd(std::string_view text, std::size_t at) {
  return at == text.size() || kNameSeparators.find(text[at]) != std::string_view::npos;
}

NameParts PartsOfName(const NativePath& path) {
  const std::string stem = path.stem().u8string();
  NameParts parts;
  parts.title = stem;
  std::size_t at = 0;
  int number = 0;
  if (!ReadNumber(stem, at, number)) return parts;
  std::size_t afterDisc = at + 1;
  int track = 0;
  if (at < stem.size() && stem[at] == '-' && ReadNumber(stem, afterDisc, track) &&
      SeparatorOrEnd(stem, afterDisc)) {
    number = track;
    at = afterDisc;
  } else if (!SeparatorOrEnd(stem, at)) {
    return parts;
  }
  parts.number = number;
  parts.title = stem.substr(std::min(stem.find_first_not_of(kNameSeparators, at), stem.size()));
  return parts;
}

// What the match compares with a disc's track: a file, or a track of a
// file that holds the whole album (an image). Its title and number are the
// file's tags', else its name's, the number at last from its place in its
// group; an image's track's are its cue sheet's.
struct Piece {
  std::size_t file;
  std::optional<std::size_t> imageTrack;  // into the file's imageTracks
  std::string titleKey;
  int number = 0;  // 0: none
  long long cdFrames = 0;  // its length where it is a lossless copy of CD audio, else 0
  long long milliseconds = 0;
};

// Files with an album tag group by folder, that tag and disc number; files
// without one by folder alone; an image is an album of its own. Paths are
// told apart by their native strings, which compare faster than paths do.
struct GroupKey {
  NativePath::string_type folder;
  NativePath::string_type image;  // empty but for an image
  bool byAlbumTag;
  std::string album;
  int discNumber;
  bool operator<(const GroupKey& other) const {
    return std::tie(folder, image, byAlbumTag, album, discNumber) <
           std::tie(other.folder, other.image, other.byAlbumTag, other.album, other.discNumber);
  }
};

// A group as it is gathered: its key, and its pieces.
struct GatheredGroup {
  GroupKey key;
  AlbumGroup group;
  std::vector<Piece> pieces;
};

// The order of the groups: by folder, then image, as paths order them, then
// as their keys.
bool InGroupOrder(const GatheredGroup& a, const GatheredGroup& b) {
  if (const int folder = a.group.folder.compare(b.group.folder)) return folder < 0;
  if (a.key.image != b.key.image) return NativePath(a.key.image) < NativePath(b.key.image);
  return std::tie(a.key.byAlbumTag, a.key.album, a.key.discNumber) <
         std::tie(b.key.byAlbumTag, b.key.album, b.key.discNumber);
}

// The pieces of the image `file`, the `file`th of the library: a track of
// it lasts until the next one starts, the last one until the file ends.
std::vector<Piece> PiecesOfImage(std::size_t file, const AudioFile& image) {
  std::vector<Piece> pieces;
  const std::vector<CueTrack>& tracks = image.imageTracks;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const long long end = t + 1 < tracks.size() ? tracks[t + 1].start : LengthInFrames(image);
    const long long milliseconds = t + 1 < tracks.size() ? (end - tracks[t].start) * 1000 / 75
                                                         : image.milliseconds - tracks[t].start * 1000 / 75;
    pieces.push_back(
        {file, t, TitleKey(tracks[t].title), tracks[t].number, image.cdFrames != 0 ? end - tracks[t].start : 0, milliseconds});
  }
  return pieces;
}

// The groups, in the order of their folders, and the pieces of each, in
// track order, those of one number in the order of their paths.
std::vector<AlbumGroup> GroupFiles(const MusicLibrary& library, std::vector<std::vector<Piece>>& pieces) {
  std::vector<GatheredGroup> gathered;
  std::map<GroupKey, std::size_t> byKey;  // into gathered
  for (std::size_t i = 0; i < library.files.size(); ++i) {
    const AudioFile& file = library.files[i];
    const bool image = !file.imageTracks.empty();
    const NameParts name = PartsOfName(file.path);
    const bool byAlbumTag = !file.album.empty();
    const int discNumber = byAlbumTag ? file.discNumber : 0;
    NativePath folder = file.path.parent_path();
    GroupKey key{folder.native(), image ? file.path.native() : NativePath::string_type(), byAlbumTag, file.album,
                 discNumber};
    const auto [found, added] = byKey.emplace(std::move(key), gathered.size());
    if (added) {
      AlbumGroup group;
      group.album = byAlbumTag ? file.album : image ? name.title : folder.filename().u8string();
      group.folder = std::move(folder);
      group.discNumber = discNumber;
      gathered.push_back({found->first, std::move(group), {}});
    }
    std::vector<Piece>& ofGroup = gathered[found->second].pieces;
    if (image) {
      ofGroup = PiecesOfImage(i, file);
    } else {
      ofGroup.push_back({i, std::nullopt, TitleKey(file.title.empty() ? name.title : file.title),
                         file.trackNumber != 0 ? file.trackNumber : name.number, file.cdFrames, file.milliseconds});
    }
  }

  std::sort(gathered.begin(), gathered.end(), InGroupOrder);
  std::vector<AlbumGroup> ordered;
  ordered.reserve(gathered.size());
  pieces.reserve(gathered.size());
  for (GatheredGroup& entry : gathered) {
    std::vector<Piece>& ofGroup = entry.pieces;
    // The library lists files in the order of their paths, which within one
    // folder is the order of their names.
    for (std::size_t place = 0; place < ofGroup.size(); ++place) {
      if (ofGroup[place].number == 0) ofGroup[place].number = static_cast<int>(place + 1);
    }
    std::stable_sort(ofGroup.begin(), ofGroup.end(), [](const Piece& a, const Piece& b) { return a.number < b.number; });
    for (const Piece& piece : ofGroup) {
      if (entry.group.files.empty() || entry.group.files.back() != piece.file) entry.group.files.push_back(piece.file);
    }
    ordered.push_back(std::move(entry.group));
    pieces.push_back(std::move(ofGroup));
  }
  return ordered;
}

// A disc ID as rippers and data files write it, eight hexadecimal digits,
// in upper case; empty where `id` is none.
std::string DiscIdKey(std::string_view id) {
  const bool isId = id.size() == 8 && std::all_of(id.begin(), id.end(), [](char c) {
                      return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
                    });
  if (!isId) return {};
  std::string key(id);
  for (char& c : key) c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
  return key;
}

// The discs of each disc ID, CD-Words' and DSMP's alike, in the order of the
// discs: a library's thousands of groups look their IDs up here rather than
// comparing every file with every disc.
using DiscsById = std::map<std::string, std::vector<std::size_t>>;

DiscsById IndexDiscIds(const std::vector<ListedDisc>& discs) {
  DiscsById index;
  for (std::size_t d = 0; d < discs.size(); ++d) {
    for (const std::string* id : {&discs[d].disc.cdwordsId, &discs[d].disc.dsmpId}) {
      const std::string key = DiscIdKey(*id);
      if (key.empty()) continue;
      std::vector<std::size_t>& ofId = index[key];
      if (ofId.empty() || ofId.back() != d) ofId.push_back(d);
    }
  }
  return index;
}

// The discs whose ID a file of the group carries, in the order of the discs;
// OUT tag: the tag that the first such ID came from.
std::vector<std::size_t> DiscsOfIds(const AlbumGroup& group, const MusicLibrary& library, const DiscsById& index,
                                    std::string& tag) {
  std::set<std::size_t> discs;
  for (std::size_t file : group.files) {
    const auto found = index.find(DiscIdKey(library.files[file].discId));
    if (found == index.end()) continue;
    if (discs.empty()) tag = library.files[file].discIdTag;
    discs.insert(found->second.begin(), found->second.end());
  }
  return {discs.begin(), discs.end()};
}

// The CDDB ID of the CD that the pieces of a group copy losslessly, track
// after track from the first, each as long as its track; empty where they
// are no such copy. An image holds what comes before its first track too.
std::string IdOfLengths(const std::vector<Piece>& pieces, const MusicLibrary& library) {
  std::vector<long long> frames;
  for (std::size_t place = 0; place < pieces.size(); ++place) {
    if (pieces[place].cdFrames == 0 || pieces[place].number != static_cast<int>(place + 1)) return {};
    frames.push_back(pieces[place].cdFrames);
  }
  if (frames.empty()) return {};
  DiscToc toc = TocOfLengths(frames);
  if (const std::optional<std::size_t> first = pieces.front().imageTrack) {
    const long long before = library.files[pieces.front().file].imageTracks[*first].start;
    for (long long& start : toc.starts) start += before;
    toc.leadOut += before;
  }
  return CddbIdOf(toc);
}

struct DiscKeys {
  std::string title;
  std::vector<std::string> tracks;  // one per track, empty where the title has no key
  std::set<std::string> trackSet;
  std::vector<CddbLength> lengths;  // of its CD-Words and DSMP IDs
};

// The lengths that the disc's IDs tell.
std::vector<CddbLength> LengthsOf(const ListedDisc& disc) {
  std::vector<CddbLength> lengths;
  for (const std::string* id : {&disc.disc.cdwordsId, &disc.disc.dsmpId}) {
    if (const std::optional<CddbLength> length = LengthOfCddbId(*id)) lengths.push_back(*length);
  }
  return lengths;
}

// Whether the group's pieces are as many as the disc's tracks, and as long
// as it within 1 s and 0.1 s a track.
bool LengthsAgree(const std::vector<Piece>& pieces, const DiscKeys& disc) {
  return std::any_of(disc.lengths.begin(), disc.lengths.end(), [&](const CddbLength& length) {
    if (length.tracks == 0 || pieces.size() != length.tracks) return false;
    long long milliseconds = 0;
    for (const Piece& piece : pieces) milliseconds += piece.milliseconds;
    const long long within = 1000 + 100 * static_cast<long long>(length.tracks);
    return std::llabs(milliseconds - length.seconds * 1000) <= within;
  });
}

// "Most" is more than half of the group's pieces: each one whose title
// agrees with the title of any track of the disc counts.
bool MostTitlesAgree(const std::vector<Piece>& pieces, const DiscKeys& disc) {
  const auto agreeing = std::count_if(pieces.begin(), pieces.end(),
                                      [&](const Piece& piece) { return disc.trackSet.count(piece.titleKey) != 0; });
  return static_cast<std::size_t>(agreeing) * 2 > pieces.size();
}

void MatchDiscs(AlbumGroup& group, const std::vector<Piece>& pieces, const DiscsById& discIds,
                const std::vector<DiscKeys>& keys, const MusicLibrary& library) {
  group.discs = DiscsOfIds(group, library, discIds, group.idTag);
  if (!group.discs.empty()) {
    group.matchedBy = DiscMatchedBy::DiscId;
    return;
  }
  if (const auto found = discIds.find(IdOfLengths(pieces, library)); found != discIds.end()) {
    group.discs = found->second;
    group.matchedBy = DiscMatchedBy::Lengths;
    return;
  }
  const std::string album = TitleKey(group.album);
  for (std::size_t d = 0; d < keys.size(); ++d) {
    if (!album.empty() && keys[d].title == album && MostTitlesAgree(pieces, keys[d])) group.discs.push_back(d);
  }
  if (!group.discs.empty()) return;
  for (std::size_t d = 0; d < keys.size(); ++d) {
    if (LengthsAgree(pieces, keys[d]) && MostTitlesAgree(pieces, keys[d])) group.discs.push_back(d);
  }
  if (!group.discs.empty()) group.matchedBy = DiscMatchedBy::TitlesAndLengths;
}

bool Fits(TrackMatchedBy rule, const Piece& piece, const ListedTrack& track, const std::string& trackKey) {
  const bool number = track.number != 0 && piece.number == track.number;
  const bool title = !trackKey.empty() && piece.titleKey == trackKey;
  switch (rule) {
    case TrackMatchedBy::NumberAndTitle: return number && title;
    case TrackMatchedBy::Title: return title;
    case TrackMatchedBy::OutsideAlbum: return false;
    case TrackMatchedBy::Number:
    case TrackMatchedBy::NumberOnly: break;
  }
  return number;
}

// The match of `piece`, of the group `group`, by `rule`.
TrackMatch MatchOf(const Piece& piece, std::size_t group, TrackMatchedBy rule) {
  TrackMatch found;
  found.file = piece.file;
  found.imageTrack = piece.imageTrack;
  found.group = group;
  found.matchedBy = rule;
  return found;
}

// The group's pieces for the tracks of the disc it serves. Each rule takes
// its pick of the pieces that the rules before it left, track by track, so
// that a piece of the right number and title is never taken by a weaker
// rule for another track; a piece serves one track at most.
void MatchTracks(std::size_t groupIndex, const AlbumGroup& group, const std::vector<Piece>& pieces,
                 const ListedDisc& disc, const DiscKeys& keys, TrackRow* rows) {
  std::vector<bool> used(pieces.size(), false);
  std::vector<bool> found(disc.tracks.size(), false);
  static constexpr TrackMatchedBy kByIdentity[] = {TrackMatchedBy::NumberAndTitle, TrackMatchedBy::Number,
                                                   TrackMatchedBy::Title};
  static constexpr TrackMatchedBy kByTitles[] = {TrackMatchedBy::NumberAndTitle, TrackMatchedBy::Title,
                                                 TrackMatchedBy::NumberOnly};
  const bool byIdentity = group.matchedBy == DiscMatchedBy::DiscId || group.matchedBy == DiscMatchedBy::Lengths;
  for (TrackMatchedBy rule : byIdentity ? kByIdentity : kByTitles) {
    for (std::size_t t = 0; t < disc.tracks.size(); ++t) {
      if (found[t]) continue;
      for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (used[k] || !Fits(rule, pieces[k], disc.tracks[t], keys.tracks[t])) continue;
        used[k] = found[t] = true;
        TrackMatch match = MatchOf(pieces[k], groupIndex, rule);
        match.endsBeforeLyrics = pieces[k].milliseconds > 0 && disc.tracks[t].lastLineStart > pieces[k].milliseconds;
        match.confirmed = !match.doubtful();
        rows[t].files.push_back(match);
        break;
      }
    }
  }
}

// The artist of `piece`: its image's track's performer, else its file's
// artist, else its album's.
const std::string& ArtistOf(const Piece& piece, const MusicLibrary& library) {
  const AudioFile& file = library.files[piece.file];
  if (piece.imageTrack && !file.imageTracks[*piece.imageTrack].performer.empty()) {
    return file.imageTracks[*piece.imageTrack].performer;
  }
  return file.artist.empty() ? file.albumArtist : file.artist;
}

// The pieces of the albums that serve no disc whose title and artist are
// those of a track: each on the row of the first such track, doubtful,
// with the other discs that have one named. `firstRow` holds each disc's
// first row.
void MatchOutsideAlbums(const std::vector<ListedDisc>& discs, const std::vector<DiscKeys>& keys,
                        const std::vector<std::size_t>& firstRow, const MusicLibrary& library,
                        const std::vector<std::vector<Piece>>& pieces, LibraryMatch& match) {
  std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> rowsOf;  // title and artist keys
  for (std::size_t d = 0; d < discs.size(); ++d) {
    const std::string artist = TitleKey(discs[d].artist);
    for (std::size_t t = 0; t < discs[d].tracks.size() && !artist.empty(); ++t) {
      if (!keys[d].tracks[t].empty()) rowsOf[{keys[d].tracks[t], artist}].push_back(firstRow[d] + t);
    }
  }
  if (rowsOf.empty()) return;
  for (std::size_t g = 0; g < match.groups.size(); ++g) {
    if (match.groups[g].discs.size() == 1) continue;
    for (const Piece& piece : pieces[g]) {
      const auto found = rowsOf.find({piece.titleKey, TitleKey(ArtistOf(piece, library))});
      if (found == rowsOf.end()) continue;
      TrackMatch outside = MatchOf(piece, g, TrackMatchedBy::OutsideAlbum);
      TrackRow& first = match.rows[found->second.front()];
      for (std::size_t row : found->second) {
        const std::size_t disc = match.rows[row].disc;
        const std::vector<std::size_t>& named = outside.otherDiscs;
        if (disc != first.disc && std::find(named.begin(), named.end(), disc) == named.end()) {
          outside.otherDiscs.push_back(disc);
        }
      }
      first.files.push_back(outside);
    }
  }
}

}  // namespace

LibraryMatch MatchLibrary(const std::vector<ListedDisc>& discs, const MusicLibrary& library) {
  LibraryMatch match;
  std::vector<std::vector<Piece>> pieces;  // of each group
  match.groups = GroupFiles(library, pieces);

  std::vector<DiscKeys> keys(discs.size());
  std::vector<std::size_t> firstRow(discs.size());
  for (std::size_t d = 0; d < discs.size(); ++d) {
    keys[d].title = TitleKey(discs[d].title);
    keys[d].lengths = LengthsOf(discs[d]);
    firstRow[d] = match.rows.size();
    for (std::size_t t = 0; t < discs[d].tracks.size(); ++t) {
      keys[d].tracks.push_back(TitleKey(discs[d].tracks[t].title));
      if (!keys[d].tracks.back().empty()) keys[d].trackSet.insert(keys[d].tracks.back());
      match.rows.push_back(TrackRow{d, t, {}});
    }
  }

  const DiscsById discIds = IndexDiscIds(discs);
  for (std::size_t g = 0; g < match.groups.size(); ++g) {
    AlbumGroup& group = match.groups[g];
    MatchDiscs(group, pieces[g], discIds, keys, library);
    if (group.discs.size() != 1) continue;
    const std::size_t d = group.discs.front();
    MatchTracks(g, group, pieces[g], discs[d], keys[d], match.rows.data() + firstRow[d]);
  }
  MatchOutsideAlbums(discs, keys, firstRow, library, pieces, match);
  return match;
}

}  // namespace rbtk
