// The music library of real audio files that make_music_library encodes
// (what it holds is written at the top of that script), made once per run of
// a test program in a temporary folder and removed when the program ends.
#pragma once

#include <string_view>

#include "file_system.h"

namespace rbtk::testing {

// The library's folder. Its folders are open to every user, so that a test
// can read it as another user than root. Fails the test when it cannot be
// made.
const NativePath& TestMusicLibrary();

// `relative` ("/" between names, UTF-8) inside the library.
NativePath InTestMusicLibrary(std::string_view relative);

}  // namespace rbtk::testing
