// Topics of the manual "rbtk.chm" that messages and pages open (ui/help_topics.cpp).
#pragma once

namespace rbtk {

// The main window's pages, also used by messages about their options.
constexpr int kHelpCommonPage = 22;
constexpr int kHelpCDWordsPage = 6;
constexpr int kHelpDSMPPage = 24;
constexpr int kHelpWinampPage = 25;
constexpr int kHelpLRCPage = 38;

constexpr int kHelpDataFile = 26;          // a missing or invalid data file
constexpr int kHelpUnknownSource = 28;     // the source disc is not recognised
constexpr int kHelpNoFormat = 29;          // no player's format chosen
constexpr int kHelpProgramTooOld = 31;     // the data file needs a newer program
constexpr int kHelpNewerRecommended = 32;  // the data file recommends a newer program
constexpr int kHelpWhereToGet = 33;        // where to get the latest program
constexpr int kHelpFolderNotCreated = 34;  // any folder that could not be made
constexpr int kHelpNoCDWordsIni = 36;      // CD-Words' settings file not found
constexpr int kHelpNotCDWordsIni = 37;     // ... or not valid
constexpr int kHelpLRCBeside = 39;         // LRC files beside the audio files, and their match
constexpr int kHelpLRCTags = 40;           // the lyrics in the audio files' tags

}  // namespace rbtk
