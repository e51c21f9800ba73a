// Which route each audio file's lyrics tag would take in a run, told before
// the run: the run's LRC texts are made as the run makes them, from the data
// files and the source disc, with nothing written, and each is tried on the
// tag of every file found for its track (RouteOfLyricsTag).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "generation_settings.h"
#include "lyrics_writer.h"
#include "library_plan.h"
#include "lyrics_tag.h"

namespace rbtk {

// The route of each file of `plan`'s match, in a run of the data files at
// `paths` with `settings` (which write lyrics tags); a file that the run
// would not write is not among them, nor those of the tracks after a failure
// that ends a data file's run. `host` handles its pending messages meanwhile
// and is told nothing; `abortRequested` stops it where it is.
std::map<NativePath, LyricsTagRoute> PreviewTagRoutes(const std::vector<std::string>& paths,
                                                      const GenerationSettings& settings, const LibraryPlan& plan,
                                                      RunHost& host, bool& abortRequested);

}  // namespace rbtk
