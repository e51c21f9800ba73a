/*
 * Fills a LibraryPlan in stages: discs, then audio files, then the match between them, and last
 * the tag routes, which are previewed from the finished plan.
 */
#include "library_plan.h"

#include "file_system.h"
#include "tag_route_preview.h"

namespace rbtk {

bool PlanLibrary(const std::vector<std::string>& paths, const GenerationSettings& settings, RunHost& host,
                 bool& abortRequested, ScanProgress& progress, LibraryPlan& plan) {
  for (const std::string& path : paths) {
    // Each call appends, so a first file of two discs and a second of one give indexes 0, 1 and 2.
    if (!ListDiscs(path, settings, host, abortRequested, plan.discs)) return false;
  }
  return PlanMusicFolder(settings, progress, plan);
}

bool PlanMusicFolder(const GenerationSettings& settings, ScanProgress& progress, LibraryPlan& plan) {
  NativePath folder;
  // The pre-flight check found the folder; one that has gone since holds no
  // files.
  if (CurrentFileSystem().NativePathOf(settings.PathLRCMusic, folder) &&
      !ScanMusicFolder(folder, progress, plan.library)) {
    return false;
  }
  plan.match = MatchLibrary(plan.discs, plan.library);
  return true;
}

bool PlanMusicFolder(EarlyScan& scan, ScanProgress& progress, LibraryPlan& plan) {
  if (!scan.Take(progress, plan.library)) return false;
  // The match holds indexes into both lists, so changing either afterwards means matching again.
  plan.match = MatchLibrary(plan.discs, plan.library);
  return true;
}

bool PlanTagRoutes(const std::vector<std::string>& paths, const GenerationSettings& settings, RunHost& host,
                   bool& abortRequested, LibraryPlan& plan) {
  if (settings.FLRCTags) plan.tagRoutes = PreviewTagRoutes(paths, settings, plan, host, abortRequested);
  // False for an abort raised earlier too, even where no tags are written.
  return !abortRequested;
}

}  // namespace rbtk
