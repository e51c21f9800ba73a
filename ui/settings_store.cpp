// The settings store: the options of the main window kept in the registry of
// the current user from one run of the program to the next, under
// "software\Quenwood\rbtk" and its subkeys "CDWords", "DSMP", "Winamp" and
// "LRC".
// Nothing is stored unless FUseRegistry is checked at close; with it
// unchecked, closing deletes what an earlier run stored.
//
// Stored values keep the names and types that earlier versions of the
// program wrote, so that their settings go on loading.
#include <cstdint>
#include <iterator>
#include <string>

#include "ini_file.h"
#include "main_window.h"
#include "main_window_ids.h"
#include "plain_message.h"
#include "program_version.h"
#include "registry_key.h"
#include "window_text.h"

namespace rbtk {
namespace {

const std::string kSettingsKey = "software\\Quenwood\\rbtk";

// The first "Version" of the current layout, VersionNumber("1.0.0.0"). The
// earlier layout kept the CD-Words paths in the settings key itself and had
// neither a window position nor subkeys.
constexpr std::int32_t kCurrentLayoutVersion = 10000000;

enum class Kind { Text, Flag };

// One option: its registry value, its type, its control and, for a radio
// button stored as a flag (song titles, Shift-JIS), the partner that it
// clears when set on.
struct StoredOption {
  const char* value;
  Kind kind;
  int control;
  int radioPartner = 0;
};

// The options of the settings key itself that every layout holds.
constexpr StoredOption kCommonOptions[] = {
    {"Path_penorat", Kind::Text, IDC_PathPenorat},
    {"SaveRegistry", Kind::Flag, IDC_FUseRegistry},
    {"Upcheck", Kind::Flag, IDC_FUseUpcheck},
};

// The earlier layout's CD-Words paths, read once and deleted at once.
constexpr StoredOption kEarlierLayoutOptions[] = {
    {"Path_CDWords", Kind::Text, IDC_PathCDWords},
    {"Path_wordOut", Kind::Text, IDC_PathCDWordsData},
};

constexpr StoredOption kCDWordsOptions[] = {
    {"Make", Kind::Flag, IDC_FCDWords},
    {"Path", Kind::Text, IDC_PathCDWords},
    {"WordOut", Kind::Text, IDC_PathCDWordsData},
};

constexpr StoredOption kDSMPOptions[] = {
    {"Make", Kind::Flag, IDC_FDSMP},
    {"WordOut", Kind::Text, IDC_PathDSMPData},
    {"CreateFolder", Kind::Flag, IDC_FDSMPCreateFolder},
    {"FilenamefromSongs", Kind::Flag, IDC_FDSMPFilenamefromSongs, IDC_FDSMPFilenameSerial},
    {"Prefix", Kind::Text, IDC_DSMPPrefix},
};

constexpr StoredOption kWinampOptions[] = {
    {"Make", Kind::Flag, IDC_FWinamp},
    {"MakeEX", Kind::Flag, IDC_FWinampEX},
    {"WordOut", Kind::Text, IDC_PathWinampData},
    {"CreateFolder", Kind::Flag, IDC_FWinampCreateFolder},
    {"FilenamefromSongs", Kind::Flag, IDC_FWinampFilenamefromSongs, IDC_FWinampFilenameSerial},
    {"Prefix", Kind::Text, IDC_WinampPrefix},
};

constexpr StoredOption kLRCOptions[] = {
    {"Make", Kind::Flag, IDC_FLRC},
    {"WordOut", Kind::Text, IDC_PathLRCData},
    {"NameTemplate", Kind::Text, IDC_LRCNameTemplate},
    {"ShiftJIS", Kind::Flag, IDC_FLRCShiftJIS, IDC_FLRCUTF8},
    {"GapLines", Kind::Flag, IDC_FLRCGapLines},
};

// The subkeys, in the order they are read and written.
struct OptionGroup {
  const char* subkey;
  const StoredOption* begin;
  const StoredOption* end;
};

constexpr OptionGroup kGroups[] = {
    {"CDWords", std::begin(kCDWordsOptions), std::end(kCDWordsOptions)},
    {"DSMP", std::begin(kDSMPOptions), std::end(kDSMPOptions)},
    {"Winamp", std::begin(kWinampOptions), std::end(kWinampOptions)},
    {"LRC", std::begin(kLRCOptions), std::end(kLRCOptions)},
};

// The installed DSMP program's own key, read only.
const std::string kDSMPKey = "Software\\DELTA\\DSMP";

void LoadOption(const TForm1& form, const RegistryKey& key, const StoredOption& option) {
  HWND control = form.Control(option.control);
  if (option.kind == Kind::Text) {
    SetText(control, key.ReadText(option.value));
    return;
  }
  bool on = key.ReadFlag(option.value);
  SendMessageW(control, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  if (on && option.radioPartner) {
    SendMessageW(form.Control(option.radioPartner), BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void SaveOption(const TForm1& form, RegistryKey& key, const StoredOption& option) {
  if (option.kind == Kind::Text) {
    key.WriteText(option.value, GetText(form.Control(option.control)));
  } else {
    key.WriteFlag(option.value, form.Checked(option.control));
  }
}

// Places the window's top or left edge so that its far edge stays on the
// primary screen; a negative edge is kept.
void MoveEdge(HWND window, bool top, std::int32_t edge) {
  RECT frame;
  GetWindowRect(window, &frame);
  long extent = top ? frame.bottom - frame.top : frame.right - frame.left;
  long room = GetSystemMetrics(top ? SM_CYSCREEN : SM_CXSCREEN) - extent;
  long placed = edge > room ? room : edge;
  SetWindowPos(window, nullptr, top ? frame.left : placed, top ? placed : frame.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Where the window stands when it is not minimised: a window closed from the
// task bar while minimised would otherwise store the far-off place where
// Windows parks it, and open there next time, out of sight.
RECT RestoredFrame(HWND window) {
  RECT frame;
  GetWindowRect(window, &frame);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (!IsIconic(window) || !GetWindowPlacement(window, &placement)) return frame;
  // The placement is in work-area coordinates.
  RECT workArea{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  OffsetRect(&placement.rcNormalPosition, workArea.left, workArea.top);
  return placement.rcNormalPosition;
}

}  // namespace

// Reads the store into the controls. A value that cannot be read ends the
// reading there, with a message; what was read stays.
void TForm1::LoadSettings() {
  RegistryKey key;
  if (!key.Open(kSettingsKey, RegistryKey::Access::ReadWrite)) return;
  try {
    for (const StoredOption& option : kCommonOptions) LoadOption(*this, key, option);
    if (!key.ValueExists("Version") || key.ReadInteger("Version") < kCurrentLayoutVersion) {
      for (const StoredOption& option : kEarlierLayoutOptions) {
        LoadOption(*this, key, option);
        key.DeleteValue(option.value);
      }
      return;
    }
    MoveEdge(window_, true, key.ReadInteger("rbtk_Top"));
    MoveEdge(window_, false, key.ReadInteger("rbtk_Left"));
    key.Close();
    for (const OptionGroup& group : kGroups) {
      RegistryKey subkey;
      if (!subkey.Open(kSettingsKey + "\\" + group.subkey, RegistryKey::Access::ReadOnly)) continue;
      for (const StoredOption* option = group.begin; option != group.end; ++option) {
        LoadOption(*this, subkey, *option);
      }
    }
  } catch (const RegistryError&) {
    ShowPlainMessage("一部読み込めなかったレジストリがあります");
  }
}

// An empty DSMP output folder is taken from the installed DSMP program's own
// settings, whether DSMP output is on or not. This only saves typing, so a
// DSMP installation that cannot be read leaves the folder empty, silently.
void TForm1::DiscoverDSMPFolder() {
  HWND folder = Control(IDC_PathDSMPData);
  if (!GetText(folder).empty()) return;
  RegistryKey key;
  if (!key.Open(kDSMPKey, RegistryKey::Access::ReadOnly)) return;
  std::string setupPath;
  try {
    setupPath = key.ReadText("SetupPath");
  } catch (const RegistryError&) {
    return;
  }
  SetText(folder, IniFile(setupPath + "\\dsmp.ini").ReadString("DSMP", "LyricsDir", ""));
}

// Writes every option into the store. A write that fails ends the saving
// there, with a message; what was written stays.
void TForm1::SaveSettings() {
  try {
    RegistryKey key;
    if (key.Open(kSettingsKey, RegistryKey::Access::Create)) {
      for (const StoredOption& option : kCommonOptions) SaveOption(*this, key, option);
      RECT frame = RestoredFrame(window_);
      key.WriteInteger("rbtk_Top", frame.top);
      key.WriteInteger("rbtk_Left", frame.left);
      key.WriteInteger("Version", ProgramVersionNumber());
    }
    for (const OptionGroup& group : kGroups) {
      if (!key.Open(kSettingsKey + "\\" + group.subkey, RegistryKey::Access::Create)) continue;
      for (const StoredOption* option = group.begin; option != group.end; ++option) {
        SaveOption(*this, key, *option);
      }
    }
  } catch (const RegistryError&) {
    ShowPlainMessage("レジストリに書き込めません");
  }
}

void TForm1::DeleteSettings() {
  if (RegistryKey::KeyExists(kSettingsKey) && !RegistryKey::DeleteTree(kSettingsKey)) {
    ShowPlainMessage("レジストリが削除できません");
  }
}

}  // namespace rbtk
