// Run: one data file from its first line to its last, driving the writers.
#pragma once

#include <string>
#include <vector>

#include "generation_settings.h"
#include "lyrics_writer.h"

namespace rbtk {

// Processes the data file at `path` (engine path). Of `settings` only
// PathPenorat is read. `writers` are called in list order. `abortRequested`
// is the run-wide stop flag: cleared when the file has been opened, tested
// before every line, set by the abort button (through
// host.ProcessPendingMessages) and by the failures that Run reports itself.
//
// Returns true when every line was handled and no stop was requested; false
// when the file is not a readable data file (a message was shown) or the run
// was stopped. A malformed or unreadable input raises EngineError whose
// message names the data file and the line (from 1) and says what is wrong
// there; the line is then not handled at all, no later line is, and Finish
// is not called. Unless host.ContinueAfterFailedLine takes the failure: then
// the run goes on with the next line.
bool Run(const std::string& path, const GenerationSettings& settings,
         const std::vector<LyricsWriter*>& writers, RunHost& host, bool& abortRequested);

}  // namespace rbtk
