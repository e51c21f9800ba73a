// What rbtk-generate says of the user's music library: the match as a table
// (--check), and what a run passed over or left alone.
#pragma once

#include "confirmed_audio_files.h"
#include "console_host.h"
#include "library_plan.h"
#include "written_lyrics.h"

namespace rbtk::cli {

// On standard output, columns separated by tabs: a line of captions, then
// the table's rows (PlanTable: with the tags that a run with `settings`
// writes); after an empty line, under their captions,
// the album folders that serve no CD and the files passed over, each with
// why. Paths are relative to the music folder, written exactly.
void PrintMatchTable(const LibraryPlan& plan, const GenerationSettings& settings);

// As the host's warnings: the files passed over, and the tracks
// found by their number alone, which a run does not write.
void ReportPassedOver(const LibraryPlan& plan, ConsoleHost& host);

// On standard output, under its caption: each LRC file and each audio file
// whose lyrics tag this program wrote, as paths.
void PrintWrittenLyrics(const WrittenLyrics& lyrics);

// As the host's warnings: the LRC files that the run left alone, and the
// audio files whose lyrics tags it did not write, each with why.
void ReportLeftAlone(const ConfirmedAudioFiles& audioFiles, ConsoleHost& host);

}  // namespace rbtk::cli
