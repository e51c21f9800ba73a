// A change written into an audio file in place, safe from the process or the
// machine stopping midway. The region's old bytes, and a hash of the new
// bytes of each sector that it touches, are first kept in a record beside
// the file, "NAME.rbtk-undo" (a name that no player reads), forced to disk
// with its folder; then the new bytes are written over the old in one write
// and forced; then the record is removed. A record that remains (the
// process ended, the machine stopped) is put back by the next scan of its
// folder, before anything else there is read: the file is then as it was
// before the write, which the run makes again. Where the region holds
// sectors that the write cannot have left (neither old nor new), another
// program has changed the file since: it is left as it is, and the record
// removed.
//
// The same scan removes what a process ended midway left of a new file of
// this program's beside the one it was to replace: "NAME.rbtk-" and six
// letters or digits (a copy of an audio file, an LRC file unfinished); and
// gives back its name to an audio file that Windows had moved aside to
// "NAME.rbtk-old" while a copy was taking its place.
#pragma once

#include <vector>

#include "edited_stream.h"
#include "file_system.h"

namespace rbtk {

// Makes the file at `path`, whose size is `size`, hold `region.after` in
// place of `region.before`. Made once they are forced to disk; otherwise,
// unless the process or machine stopped, the file is as it was. A file
// whose record of an earlier write remains is not written.
FileChange WriteInPlace(const NativePath& path, long long size, const EditedStream::Region& region);

// Puts back the writes that records among `entries` (the files of one
// folder) tell of, and removes the records and the new files left behind.
// Returns the files whose record could not be put back: each may be half
// written, and its record stays for the next scan; until then no write
// touches it.
std::vector<NativePath> MendInterruptedWrites(const std::vector<NativePath>& entries);

}  // namespace rbtk
