// Every option of GenerationSettings, once: the settings store, the main
// window and the pre-flight check all work from this list, so that a new
// option is one row here.
#pragma once

#include <string>

#include "generation_settings.h"

namespace rbtk {

// RBTK_GENERATION_OPTIONS(ROW) calls ROW once per option, in the order in
// which the settings store reads and writes them:
//   ROW(field, subkey, value, stored, partner, trim)
// field    the GenerationSettings field, and the name of its control on the
//          main window (IDC_ + field).
// subkey   of the settings key, "" for the key itself. The key's own rows
//          come first, and the rows of a subkey stand together.
// value    the registry value's name: a text field is stored as REG_SZ, a
//          flag as REG_DWORD 1 or 0.
// stored   Field, or Partner where the stored flag is the state of the radio
//          partner, that is the field's negation.
// partner  the radio button paired with the field's control, or NoPartner.
// trim     Trimmed where the pre-flight check trims the path, else Kept.
// The stored names are those that earlier versions wrote: they never change.
#define RBTK_GENERATION_OPTIONS(ROW)                                                                          \
  ROW(PathPenorat,            "",         "Path_penorat",       Field,    NoPartner,                 Trimmed) \
  ROW(FUseRegistry,           "",         "SaveRegistry",       Field,    NoPartner,                 Kept)    \
  ROW(FUseUpcheck,            "",         "Upcheck",            Field,    NoPartner,                 Kept)    \
  ROW(FCDWords,               "CDWords",  "Make",               Field,    NoPartner,                 Kept)    \
  ROW(PathCDWords,            "CDWords",  "Path",               Field,    NoPartner,                 Trimmed) \
  ROW(PathCDWordsData,        "CDWords",  "WordOut",            Field,    NoPartner,                 Trimmed) \
  ROW(FDSMP,                  "DSMP",     "Make",               Field,    NoPartner,                 Kept)    \
  ROW(PathDSMPData,           "DSMP",     "WordOut",            Field,    NoPartner,                 Trimmed) \
  ROW(FDSMPCreateFolder,      "DSMP",     "CreateFolder",       Field,    NoPartner,                 Kept)    \
  ROW(FDSMPFilenameSerial,    "DSMP",     "FilenamefromSongs",  Partner,  FDSMPFilenamefromSongs,    Kept)    \
  ROW(DSMPPrefix,             "DSMP",     "Prefix",             Field,    NoPartner,                 Kept)    \
  ROW(FWinamp,                "Winamp",   "Make",               Field,    NoPartner,                 Kept)    \
  ROW(FWinampEX,              "Winamp",   "MakeEX",             Field,    NoPartner,                 Kept)    \
  ROW(PathWinampData,         "Winamp",   "WordOut",            Field,    NoPartner,                 Kept)    \
  ROW(FWinampCreateFolder,    "Winamp",   "CreateFolder",       Field,    NoPartner,                 Kept)    \
  ROW(FWinampFilenameSerial,  "Winamp",   "FilenamefromSongs",  Partner,  FWinampFilenamefromSongs,  Kept)    \
  ROW(WinampPrefix,           "Winamp",   "Prefix",             Field,    NoPartner,                 Kept)    \
  ROW(FLRC,                   "LRC",      "Make",               Field,    NoPartner,                 Kept)    \
  ROW(PathLRCData,            "LRC",      "WordOut",            Field,    NoPartner,                 Trimmed) \
  ROW(LRCNameTemplate,        "LRC",      "NameTemplate",       Field,    NoPartner,                 Kept)    \
  ROW(FLRCShiftJIS,           "LRC",      "ShiftJIS",           Field,    FLRCUTF8,                  Kept)    \
  ROW(FLRCGapLines,           "LRC",      "GapLines",           Field,    NoPartner,                 Kept)

// One row of the list, without the window's columns.
struct GenerationOption {
  enum class Stored { Field, Partner };
  enum class Trim { Kept, Trimmed };

  constexpr GenerationOption(const char* subkey, const char* value, std::string GenerationSettings::*text,
                             Stored, Trim trim)
      : subkey(subkey), value(value), text(text), trimmed(trim == Trim::Trimmed) {}
  constexpr GenerationOption(const char* subkey, const char* value, bool GenerationSettings::*flag,
                             Stored stored, Trim trim)
      : subkey(subkey), value(value), flag(flag), storesPartner(stored == Stored::Partner),
        trimmed(trim == Trim::Trimmed) {}

  const char* subkey;
  const char* value;
  // Exactly one of the two is set.
  std::string GenerationSettings::*text = nullptr;
  bool GenerationSettings::*flag = nullptr;
  bool storesPartner = false;
  bool trimmed = false;
};

#define RBTK_PORTABLE_OPTION(field, subkey, value, stored, partner, trim)                   \
  GenerationOption(subkey, value, &GenerationSettings::field, GenerationOption::Stored::stored, \
                   GenerationOption::Trim::trim),

inline constexpr GenerationOption kGenerationOptions[] = {RBTK_GENERATION_OPTIONS(RBTK_PORTABLE_OPTION)};

#undef RBTK_PORTABLE_OPTION

}  // namespace rbtk
