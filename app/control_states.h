// Option-dependent control states (control_states.cpp): the controls that
// each check box makes usable or greys.
#pragma once

#include "main_window_ids.h"

namespace rbtk {

// A page whose player writes into one folder, or one folder per disc, with
// files named by song title or by a prefix and a serial number: DSMP and
// Winamp. The player's check box makes the folder controls usable; with
// both it and `createFolder` checked, the file-name row is usable too.
struct PlayerPage {
  int make;          // the player's check box
  int createFolder;  // one folder per disc
  int folderGroup;
  int folderLabel;
  int folder;
  int folderButton;
  int otherOption;  // an option of the player beside `make` (FWinampEX); 0 for none
  // The file-name row, left to right. The serial radio button has no caption
  // of its own: the prefix edit and the "＋連番" label stand as its caption.
  int namesLabel;
  int songs;
  int serial;
  int prefix;
  int serialLabel;
};

inline constexpr PlayerPage kDSMPPage{
    IDC_FDSMP, IDC_FDSMPCreateFolder,
    IDC_Group_DSMPPath, IDC_Label_PathDSMPData, IDC_PathDSMPData, IDC_Button_PathDSMPData, 0,
    IDC_Label_DSMP1, IDC_FDSMPFilenamefromSongs, IDC_FDSMPFilenameSerial, IDC_DSMPPrefix, IDC_Label_DSMP2};
inline constexpr PlayerPage kWinampPage{
    IDC_FWinamp, IDC_FWinampCreateFolder,
    IDC_Group_WinampPath, IDC_Label_PathWinampData, IDC_PathWinampData, IDC_Button_PathWinampData, IDC_FWinampEX,
    IDC_Label_Winamp1, IDC_FWinampFilenamefromSongs, IDC_FWinampFilenameSerial, IDC_WinampPrefix, IDC_Label_Winamp2};

inline constexpr const PlayerPage* kPlayerPages[] = {&kDSMPPage, &kWinampPage};

}  // namespace rbtk
