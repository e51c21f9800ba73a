// The option values of one generation run, each named after the main-window
// control it is read from. Paths and prefixes are Shift-JIS engine paths and
// texts. The initialisers are the options' first-start values, for the
// window and rbtk-generate alike; generation_options.h lists every field
// with its control, its place in the registry and its check.
#pragma once

#include <string>

#include "lrc_naming.h"

namespace rbtk {

struct GenerationSettings {
  std::string PathPenorat;  // the source disc's drive or folder
  // Keep the options in the registry from one start to the next. No run reads
  // it: it is here so that the settings store works on this record alone.
  bool FUseRegistry = false;
  bool FCDWords = false;
  std::string PathCDWords;  // CD-Words installation folder, or its settings file
  std::string PathCDWordsData;
  bool FDSMP = false;
  std::string PathDSMPData;
  bool FDSMPCreateFolder = false;
  bool FDSMPFilenameSerial = true;
  std::string DSMPPrefix = "TRACK";
  bool FWinamp = false;
  bool FWinampEX = false;
  std::string PathWinampData;
  bool FWinampCreateFolder = false;
  bool FWinampFilenameSerial = true;
  std::string WinampPrefix = "TRACK";
  bool FLRC = false;
  std::string PathLRCData;
  std::string LRCNameTemplate = kDefaultLRCNameTemplate;  // see LRCFileStem
  bool FLRCShiftJIS = false;    // the files in Shift-JIS as the data carries it; else UTF-8
  bool FLRCGapLines = true;     // a line with the end's tag where the words pause
  // Also an LRC file beside each of the user's audio files that the music
  // folder holds, under the audio file's own name. PathLRCData may then be
  // empty: no LRC file in a folder of its own.
  bool FLRCBeside = false;
  std::string PathLRCMusic;  // the user's music folder
  // Beside the audio files, also replace the LRC files and the lyrics tags
  // that this program did not write.
  bool FLRCReplaceOthers = false;
  // Beside the audio files, the lyrics also go into each one's lyrics tag;
  // in MP3 files also as synchronised lyrics (SYLT) with FLRCSylt.
  bool FLRCTags = false;
  bool FLRCSylt = false;
  bool FUseUpcheck = false;
};

// The run writes LRC files beside the user's audio files.
inline bool WritesBesideAudioFiles(const GenerationSettings& settings) {
  return settings.FLRC && settings.FLRCBeside;
}

}  // namespace rbtk
