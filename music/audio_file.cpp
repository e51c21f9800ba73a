/*
 * Tests extensions, measures a file in CD frames and fills in an image's tracks, which are worked
 * out from that same length.
 */
#include "audio_file.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

namespace rbtk {

bool HasExtension(const NativePath& path, std::string_view extension) {
  const NativePath::string_type own = path.extension().native();
  using Unit = std::make_unsigned_t<NativePath::value_type>;
  return own.size() == extension.size() &&
         std::equal(extension.begin(), extension.end(), own.begin(), [](char ascii, NativePath::value_type unit) {
           // Unsigned first: a UTF-8 byte above 0x7F in a signed char would be negative and pass
           // the test.
           const auto code = static_cast<Unit>(unit);
           return code < 0x80 && std::tolower(code) == ascii;
         });
}

long long LengthInFrames(const AudioFile& file) {
  // Multiplied before dividing: 1990 ms gives 149 frames, not 75.
  return file.cdFrames != 0 ? file.cdFrames : file.milliseconds * 75 / 1000;
}

void TakeImageTracks(const CueSheet& sheet, const CueFile& named, AudioFile& file) {
  // The first sheet that gives tracks wins.
  if (!file.imageTracks.empty()) return;
  file.imageTracks = ImageTracksOf(named, LengthInFrames(file));
  if (file.imageTracks.empty()) return;
  if (file.album.empty()) file.album = sheet.title;
  if (file.albumArtist.empty()) file.albumArtist = sheet.performer;
}

}  // namespace rbtk
