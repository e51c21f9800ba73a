// The option values of one generation run, each named after the main-window
// control it is read from. Paths and prefixes are Shift-JIS engine paths and
// texts.
#pragma once

#include <string>

namespace rbtk {

struct GenerationSettings {
  std::string PathPenorat;  // the source disc's drive or folder
  bool FCDWords = false;
  std::string PathCDWords;  // CD-Words installation folder, or its settings file
  std::string PathCDWordsData;
  bool FDSMP = false;
  std::string PathDSMPData;
  bool FDSMPCreateFolder = false;
  bool FDSMPFilenameSerial = true;
  std::string DSMPPrefix;
  bool FWinamp = false;
  bool FWinampEX = false;
  std::string PathWinampData;
  bool FWinampCreateFolder = false;
  bool FWinampFilenameSerial = true;
  std::string WinampPrefix;
  bool FLRC = false;
  std::string PathLRCData;
  std::string LRCNameTemplate;  // see LRCFileStem
  bool FLRCShiftJIS = false;    // the files in Shift-JIS as the data carries it; else UTF-8
  bool FLRCGapLines = true;     // a line with the end's tag where the words pause
  bool FUseUpcheck = false;
};

}  // namespace rbtk
