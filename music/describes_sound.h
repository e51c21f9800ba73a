// Whether the tag reader found sound in a file.
#pragma once

#include <taglib/audioproperties.h>

namespace rbtk {

// TagLib's MP3 reader takes a file in which it finds no sound at all (text,
// for one): only where the headers describe sound is a file audio.
inline bool DescribesSound(const TagLib::AudioProperties* audio) { return audio && audio->sampleRate() > 0; }

}  // namespace rbtk
