// What audio_fingerprint (beside this file) reads of an audio file with FFmpeg
// and mutagen, readers that no one here wrote.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace rbtk::testing {

// Its lines by name: "audio", "info", "others", "lyrics", "encoding",
// "synced" and "ffprobe", each value as JSON. With `picture`, the file gets
// that JPEG file as its front cover first. The test fails where the script
// does.
std::map<std::string, std::string> AudioFingerprint(const std::filesystem::path& file,
                                                    const std::filesystem::path& picture = {});

// `text` as a JSON list holding it alone, as the script writes a list of
// lyrics.
std::string JsonList(const std::string& text);

}  // namespace rbtk::testing
