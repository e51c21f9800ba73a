// The installed CD-Words program as the user names it: its folder, or its
// settings file CDWords.ini itself.
#pragma once

#include <string>

namespace rbtk {

// The name of CD-Words' settings file in its folder.
inline constexpr char kCDWordsIniName[] = "CDWords.ini";

// The output folder proposed for the installation path `installation`: the
// path itself, or where it names the settings file, that file's folder. The
// last component names it when it reads "CDWords.ini" as Windows compares
// file names: ASCII letters in either case, trailing dots and spaces
// dropped. Components end at a whole-character "\" or "/", or at the drive's
// ":" ("C:CDWords.ini" lies in "C:"). The folder keeps its separator where
// it is a root ("C:\", "\"); a bare file name lies in ".".
std::string ProposedCDWordsOutputFolder(const std::string& installation);

}  // namespace rbtk
