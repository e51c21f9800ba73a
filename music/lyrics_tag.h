// The lyrics inside the user's audio files: the whole LRC text, time tags and
// all, in the field that players read (ID3v2's USLT in MP3, the Vorbis
// comment LYRICS in FLAC, Ogg Vorbis and Opus, ©lyr in MP4/M4A), and where
// asked ID3v2's synchronised SYLT as well.
//
// An audio file is the user's own and exists nowhere else, so a write is
// made whole before it replaces anything: the file is read through the file
// seam, the tag reader renders the new file in memory, the new file is read
// back and must hold the same sound and every other tag as before, and it
// then replaces the file, forced to disk and never rewritten in place
// (Persistence::ForcedWhole). Whatever fails, the file is as it was or
// exactly as intended.
#pragma once

#include <string>

#include "audio_file.h"
#include "file_system.h"

namespace rbtk {

struct LyricsTagOptions {
  bool synchronised = false;   // SYLT beside USLT, in MP3 files
  bool replaceOthers = false;  // also lyrics that this program did not write
};

enum class LyricsTagOutcome {
  Written,
  AlreadyThere,  // the file held exactly these lyrics, and was left as it was
  OthersKept,    // it holds lyrics that this program did not write
  Changed,       // changed or gone since it was looked at: not touched
  NotSupported,  // a format whose lyrics tag this program does not write
  NotReadable,   // the tag reader does not take it, or it cannot be read
  NotSafe,       // rendered anew it would not keep its sound or its tags
  NotWritten,    // the write was refused (a read-only file, a full disk)
};

// Writes `lrcText` (UTF-8, lines ending in LF; not empty) as the lyrics of
// the audio file at `path`, whose stamp was `stamp` when it was looked at;
// `stamp` becomes the new file's once it is Written. Any other outcome
// leaves the file exactly as it was.
LyricsTagOutcome WriteLyricsTag(const NativePath& path, const std::string& lrcText, const LyricsTagOptions& options,
                                FileStamp& stamp);

// Removes the lyrics that this program wrote (and a SYLT beside them) from
// the audio file at `path`, in the same way: Written once they are gone,
// AlreadyThere where it held none, OthersKept where it holds lyrics that
// another program wrote, which are never removed.
LyricsTagOutcome RemoveLyricsTag(const NativePath& path, FileStamp& stamp);

// What a write with `options` would do to the tags of `file`, as the scan
// found it, as the user is told before the run: which field, or why none
// (Shift-JIS).
std::string LyricsTagNote(const AudioFile& file, const LyricsTagOptions& options);

}  // namespace rbtk
