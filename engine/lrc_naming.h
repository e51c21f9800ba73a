// The names of LRC files: a template of the user's, whose fields the disc
// and the track fill in.
#pragma once

#include <string>

#include "lyrics_writer.h"

namespace rbtk {

// What the template starts as, and what the window's button restores.
inline constexpr char kDefaultLRCNameTemplate[] = "{album}\\{track2} {title}";

// The track's file name from `nameTemplate`, relative to the output folder
// and without extension. The fields:
//   {disc}    the disc key           {track}   the track number as written
//   {album}   the disc's title       {track2}  the same, at least two digits
//   {artist}  the disc's artist      {title}   the song title
// A field whose value is empty takes the disc key (the three of the disc) or
// the track number (the three of the track) instead, so that no part of a
// name is empty; every value then goes through TitleToFileName. Anything else
// in the template, "\" between folders and an unknown "{...}" among it, is
// used as written. Whether the result stays inside the output folder is for
// the caller to check.
std::string LRCFileStem(const std::string& nameTemplate, const DiscInfo& disc, const TrackInfo& track);

}  // namespace rbtk
