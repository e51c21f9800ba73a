// The disc AB01 of the worked examples: two tracks with two cues each, played
// into a writer call by call.
#pragma once

#include "lyrics_writer.h"

namespace rbtk::testing {

// Key AB01, title First Album, artist Sample Artist, CD-Words ID 7A0B3C11,
// DSMP ID 0A1B2C3D.
DiscInfo ExampleDisc();
// Default artist Sample Artist, CD-Words version 1.00, DSMP version 1.0,
// adjust 0, presenter Data Team.
FormatOptions ExampleOptions();

// BeginDisc; track 01 Morning Song (no comment) with (1234, 1567,
// はじめの一行) and (1567, 2890, つぎの一行); track 02 Rain? (comment piano)
// with (500, 980, 雨の一行) and (6123, 6600, おわりの一行); Finish.
// Returns BeginDisc's answer; when false nothing but Finish follows.
bool PlayExampleDisc(LyricsWriter& writer, const DiscInfo& disc = ExampleDisc(),
                     const FormatOptions& options = ExampleOptions());

}  // namespace rbtk::testing
