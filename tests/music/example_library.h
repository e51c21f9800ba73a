// Made-up discs of a data file and audio files of a music library, written
// as their values, for the match and its table. Texts are UTF-8 (u8
// literals); a disc's and a track's Shift-JIS texts are left to each test.
#pragma once

#include <string>
#include <vector>

#include "audio_file.h"
#include "listed_discs.h"

namespace rbtk::testing {

// Tracks numbered from 1 ("01", "02", ...), each with cues.
ListedDisc ExampleDisc(const std::string& title, const std::string& cdwordsId, const std::string& dsmpId,
                       const std::vector<std::string>& trackTitles);

// A file at `relative` (UTF-8, "/" between folders) under ExampleLibrary's
// folder, with these tags; a disc ID as DISCID gives it.
AudioFile TaggedFile(const std::string& relative, const std::string& album, int disc, int track,
                     const std::string& title, const std::string& discId = {});
// A file without any tag.
AudioFile UntaggedFile(const std::string& relative);

// The files under one music folder, in the order of their paths as a scan
// lists them.
MusicLibrary ExampleLibrary(std::vector<AudioFile> files);

}  // namespace rbtk::testing
