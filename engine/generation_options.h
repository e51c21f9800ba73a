// Every option of GenerationSettings, once: the settings store, the main
// window and the pre-flight check all work from this list, so that a new
// option is one row here.
#pragma once

#include <string>

#include "generation_settings.h"

namespace rbtk {

// RBTK_GENERATION_OPTIONS(ROW) calls ROW once per option, in the order in
// which the settings store reads and writes them:
//   ROW(field, subkey, value, stored, partner, trim, since)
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
// since    Layout where every store of the current layout holds the value,
//          so that a missing one fails the loading; Added where a store
//          written before the option existed lacks it, so that a missing
//          value leaves the option at its first-start value, silently.
// The stored names are those that earlier versions wrote: they never change.
#define RBTK_GENERATION_OPTIONS(ROW)                                                                                   \
  ROW(PathPenorat,            "",         "Path_penorat",       Field,    NoPartner,                 Trimmed,  Layout) \
  ROW(FUseRegistry,           "",         "SaveRegistry",       Field,    NoPartner,                 Kept,     Layout) \
  ROW(FUseUpcheck,            "",         "Upcheck",            Field,    NoPartner,                 Kept,     Layout) \
  ROW(FCDWords,               "CDWords",  "Make",               Field,    NoPartner,                 Kept,     Layout) \
  ROW(PathCDWords,            "CDWords",  "Path",               Field,    NoPartner,                 Trimmed,  Layout) \
  ROW(PathCDWordsData,        "CDWords",  "WordOut",            Field,    NoPartner,                 Trimmed,  Layout) \
  ROW(FDSMP,                  "DSMP",     "Make",               Field,    NoPartner,                 Kept,     Layout) \
  ROW(PathDSMPData,           "DSMP",     "WordOut",            Field,    NoPartner,                 Trimmed,  Layout) \
  ROW(FDSMPCreateFolder,      "DSMP",     "CreateFolder",       Field,    NoPartner,                 Kept,     Layout) \
  ROW(FDSMPFilenameSerial,    "DSMP",     "FilenamefromSongs",  Partner,  FDSMPFilenamefromSongs,    Kept,     Layout) \
  ROW(DSMPPrefix,             "DSMP",     "Prefix",             Field,    NoPartner,                 Kept,     Layout) \
  ROW(FWinamp,                "Winamp",   "Make",               Field,    NoPartner,                 Kept,     Layout) \
  ROW(FWinampEX,              "Winamp",   "MakeEX",             Field,    NoPartner,                 Kept,     Layout) \
  ROW(PathWinampData,         "Winamp",   "WordOut",            Field,    NoPartner,                 Kept,     Layout) \
  ROW(FWinampCreateFolder,    "Winamp",   "CreateFolder",       Field,    NoPartner,                 Kept,     Layout) \
  ROW(FWinampFilenameSerial,  "Winamp",   "FilenamefromSongs",  Partner,  FWinampFilenamefromSongs,  Kept,     Layout) \
  ROW(WinampPrefix,           "Winamp",   "Prefix",             Field,    NoPartner,                 Kept,     Layout) \
  ROW(FLRC,                   "LRC",      "Make",               Field,    NoPartner,                 Kept,     Layout) \
  ROW(PathLRCData,            "LRC",      "WordOut",            Field,    NoPartner,                 Trimmed,  Layout) \
  ROW(LRCNameTemplate,        "LRC",      "NameTemplate",       Field,    NoPartner,                 Kept,     Layout) \
  ROW(FLRCShiftJIS,           "LRC",      "ShiftJIS",           Field,    FLRCUTF8,                  Kept,     Layout) \
  ROW(FLRCGapLines,           "LRC",      "GapLines",           Field,    NoPartner,                 Kept,     Layout) \
  ROW(FLRCBeside,             "LRC",      "Beside",             Field,    NoPartner,                 Kept,     Added)  \
  ROW(PathLRCMusic,           "LRC",      "MusicFolder",        Field,    NoPartner,                 Trimmed,  Added)  \
  ROW(FLRCReplaceOthers,      "LRC",      "ReplaceOthers",      Field,    NoPartner,                 Kept,     Added)  \
  ROW(FLRCTags,               "LRC",      "Tags",               Field,    NoPartner,                 Kept,     Added)  \
  ROW(FLRCSylt,               "LRC",      "SYLT",               Field,    NoPartner,                 Kept,     Added)

// One row of the list, without the window's columns.
struct GenerationOption {
  enum class Stored { Field, Partner };
  enum class Trim { Kept, Trimmed };
  enum class Since { Layout, Added };

  constexpr GenerationOption(const char* subkey, const char* value, std::string GenerationSettings::*text,
                             Stored, Trim trim, Since since)
      : subkey(subkey), value(value), text(text), trimmed(trim == Trim::Trimmed), added(since == Since::Added) {}
  constexpr GenerationOption(const char* subkey, const char* value, bool GenerationSettings::*flag,
                             Stored stored, Trim trim, Since since)
      : subkey(subkey), value(value), flag(flag), storesPartner(stored == Stored::Partner),
        trimmed(trim == Trim::Trimmed), added(since == Since::Added) {}

  const char* subkey;
  const char* value;
  // Exactly one of the two is set.
  std::string GenerationSettings::*text = nullptr;
  bool GenerationSettings::*flag = nullptr;
  bool storesPartner = false;
  bool trimmed = false;
  bool added = false;
};

#define RBTK_PORTABLE_OPTION(field, subkey, value, stored, partner, trim, since)                           \
  GenerationOption(subkey, value, &GenerationSettings::field, GenerationOption::Stored::stored,            \
                   GenerationOption::Trim::trim, GenerationOption::Since::since),

inline constexpr GenerationOption kGenerationOptions[] = {RBTK_GENERATION_OPTIONS(RBTK_PORTABLE_OPTION)};

#undef RBTK_PORTABLE_OPTION

}  // namespace rbtk
