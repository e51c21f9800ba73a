// What the tag reader reads of one audio file.
#pragma once

#include <optional>

#include "audio_file.h"
#include "cached_file_stream.h"

namespace rbtk {

// Reads the tags and headers of the file at `path` into `file`, never its
// audio; the reason where the tag reader does not take it. Files may be read
// on several threads at once, each file on one.
std::optional<UnreadReason> ReadAudioFile(const NativePath& path, AudioFile& file);
// The same, with the room of `room` for its blocks: a thread reading file
// after file keeps one.
std::optional<UnreadReason> ReadAudioFile(const NativePath& path, AudioFile& file, BlockRoom& room);

}  // namespace rbtk
