// What a run that writes beside the user's audio files knows before it
// writes anything: the audio files under the music folder, the discs of the
// data files, and which file is which track's. The front ends show it, the
// user confirms it, and ConfirmedAudioFiles hands it to the LRC writer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "audio_file.h"
#include "early_scan.h"
#include "generation_settings.h"
#include "library_match.h"
#include "listed_discs.h"
#include "lyrics_tag.h"
#include "match_table.h"
#include "lyrics_writer.h"
#include "music_scan.h"

namespace rbtk {

struct LibraryPlan {
  MusicLibrary library;
  std::vector<ListedDisc> discs;  // of every data file, in order
  LibraryMatch match;
  // Where a run writes lyrics tags and the plan is shown: the route of each
  // file that it would write (PlanTagRoutes).
  std::map<NativePath, LyricsTagRoute> tagRoutes;
};

// Lists the discs of the data files at `paths` (ListDiscs), then plans the
// music folder (PlanMusicFolder). False when a data file was not a readable
// one (the user was told), or the user stopped the listing
// (`abortRequested`) or the scan (`progress`). The failures that ListDiscs
// raises pass through.
bool PlanLibrary(const std::vector<std::string>& paths, const GenerationSettings& settings, RunHost& host,
                 bool& abortRequested, ScanProgress& progress, LibraryPlan& plan);

// Scans the music folder settings.PathLRCMusic (ScanMusicFolder) and matches
// it with plan.discs, listed already. False when the user stopped the scan.
bool PlanMusicFolder(const GenerationSettings& settings, ScanProgress& progress, LibraryPlan& plan);
// The same with the music folder's scan begun before the discs were listed
// (EarlyScan::Take).
bool PlanMusicFolder(EarlyScan& scan, ScanProgress& progress, LibraryPlan& plan);

// For the table that shows them, where `settings` write lyrics tags: the
// route of each file of `plan` (PreviewTagRoutes), which costs each file's
// tag a second rendering. False when the user stopped it (`abortRequested`).
bool PlanTagRoutes(const std::vector<std::string>& paths, const GenerationSettings& settings, RunHost& host,
                   bool& abortRequested, LibraryPlan& plan);

// How the lyrics tags of a run with `settings` are written.
inline LyricsTagOptions LyricsTagOptionsOf(const GenerationSettings& settings) {
  return {settings.FLRCSylt, settings.FLRCReplaceOthers};
}

// The match of `plan` as the user sees it (MatchTable), with the tags that a
// run with `settings` writes.
inline std::vector<MatchTableRow> PlanTable(const LibraryPlan& plan, const GenerationSettings& settings) {
  const LyricsTagOptions tags = LyricsTagOptionsOf(settings);
  return MatchTable(plan.discs, plan.library, plan.match, settings.FLRCTags ? &tags : nullptr, &plan.tagRoutes);
}

}  // namespace rbtk
