// The lyrics inside the user's audio files: the whole LRC text, time tags and
// all, in the field that players read (ID3v2's USLT in MP3, the Vorbis
// comment LYRICS in FLAC, Ogg Vorbis and Opus, ©lyr in MP4/M4A), and where
// asked ID3v2's synchronised SYLT as well.
//
// An audio file is the user's own and exists nowhere else, so a write is
// made whole before it changes anything: the tag reader changes the file as
// the file seam reads it, holding only what it changes (EditedStream), and
// the changed file is read back and must hold the same sound and every
// other tag as before. It then reaches the file by one of two routes, and
// the file stays the same file (its links, owner and attributes):
//   * In place, where the new tag fits into the room of the old one and its
//     padding: only the bytes that differ are written, after a record of
//     their old content (WriteInPlace), never a byte of the sound.
//   * A copy, where the tag must grow or shrink beyond its room (in Ogg
//     files, whose tag has no padding, wherever it changes size): the
//     changed file is streamed into a new file that
//     replaces it (FileSystem::ReplaceWithAt), with room for lyrics
//     kRoomToGrow bytes longer next time, so that the next write fits.
// Whatever fails, and whenever the process or machine stops, the file is as
// it was or exactly as intended (or, in place, put back by the next scan).
#pragma once

#include <cstddef>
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
  InUse,         // another program has the file open and lets no one write it
};

// How much longer the lyrics of a file that had to grow may become, on the
// next write, and still fit in place: its tag gets that much padding, as
// far as the tag reader allows (padding of at most 1% of the file, or
// 4 KiB for FLAC and 1 KiB for MP3 where that is more).
constexpr std::size_t kRoomToGrow = 8 * 1024;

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

// The way a write reaches the file.
enum class LyricsTagRoute {
  None,     // nothing to write, or it would not be written
  InPlace,  // the bytes that change, where they are
  Copy,     // a new copy of the file in its place
};

// The route that WriteLyricsTag(path, lrcText, options) would take now,
// found as the write finds it, without a byte written.
LyricsTagRoute RouteOfLyricsTag(const NativePath& path, const std::string& lrcText, const LyricsTagOptions& options);

// What a write with `options` would do to the tags of `file`, as the scan
// found it, as the user is told before the run: which field, or why none,
// and where the run's lyrics were tried on it, by which `route`
// (Shift-JIS).
std::string LyricsTagNote(const AudioFile& file, const LyricsTagOptions& options,
                          LyricsTagRoute route = LyricsTagRoute::None);

}  // namespace rbtk
