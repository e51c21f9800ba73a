// Stored values keep the names and types that earlier versions of the
// program wrote (generation_options.h), so that their settings go on
// loading.
#include "settings_store.h"

#include <iterator>
#include <string>
#include <vector>

#include "generation_options.h"
#include "ini_file.h"
#include "message_catalog.h"
#include "plain_message.h"
#include "program_version.h"
#include "registry_key.h"

namespace rbtk {
namespace {

const std::string kSettingsKey = "software\\Quenwood\\rbtk";

// The first "Version" of the current layout, VersionNumber("1.0.0.0"). The
// earlier layout kept the CD-Words paths in the settings key itself and had
// neither a window position nor subkeys.
constexpr std::int32_t kCurrentLayoutVersion = 10000000;

// The earlier layout's CD-Words paths, read once and deleted at once.
struct EarlierPath {
  const char* value;
  std::string GenerationSettings::*field;
};

constexpr EarlierPath kEarlierLayoutPaths[] = {
    {"Path_CDWords", &GenerationSettings::PathCDWords},
    {"Path_wordOut", &GenerationSettings::PathCDWordsData},
};

// The installed DSMP program's own key, read only.
const std::string kDSMPKey = "Software\\DELTA\\DSMP";

// The rows of one key: the settings key itself (subkey "") or one subkey.
struct KeyRows {
  std::string subkey;
  const GenerationOption* begin;
  const GenerationOption* end;

  std::string Path() const { return subkey.empty() ? kSettingsKey : kSettingsKey + "\\" + subkey; }
};

// The option list cut at each change of subkey, in its order: the settings
// key's own rows first.
std::vector<KeyRows> RowsByKey() {
  std::vector<KeyRows> keys;
  for (const GenerationOption* row = std::begin(kGenerationOptions); row != std::end(kGenerationOptions); ++row) {
    if (keys.empty() || keys.back().subkey != row->subkey) keys.push_back({row->subkey, row, row});
    keys.back().end = row + 1;
  }
  return keys;
}

void LoadOption(const RegistryKey& key, const GenerationOption& option, GenerationSettings& settings) {
  if (option.added && !key.ValueExists(option.value)) return;
  if (option.text) {
    settings.*option.text = key.ReadText(option.value);
  } else {
    settings.*option.flag = key.ReadFlag(option.value) != option.storesPartner;
  }
}

void SaveOption(RegistryKey& key, const GenerationOption& option, const GenerationSettings& settings) {
  if (option.text) {
    key.WriteText(option.value, settings.*option.text);
  } else {
    key.WriteFlag(option.value, settings.*option.flag != option.storesPartner);
  }
}

void LoadRows(const RegistryKey& key, const KeyRows& rows, GenerationSettings& settings) {
  for (const GenerationOption* option = rows.begin; option != rows.end; ++option) {
    LoadOption(key, *option, settings);
  }
}

void SaveRows(RegistryKey& key, const KeyRows& rows, const GenerationSettings& settings) {
  for (const GenerationOption* option = rows.begin; option != rows.end; ++option) {
    SaveOption(key, *option, settings);
  }
}

}  // namespace

StoredPlace LoadSettings(GenerationSettings& settings) {
  StoredPlace place;
  std::vector<KeyRows> keys = RowsByKey();
  RegistryKey key;
  if (!key.Open(kSettingsKey, RegistryKey::Access::ReadWrite)) return place;
  try {
    LoadRows(key, keys.front(), settings);
    if (!key.ValueExists("Version") || key.ReadInteger("Version") < kCurrentLayoutVersion) {
      for (const EarlierPath& path : kEarlierLayoutPaths) {
        settings.*path.field = key.ReadText(path.value);
        key.DeleteValue(path.value);
      }
      return place;
    }
    place.top = key.ReadInteger("rbtk_Top");
    place.left = key.ReadInteger("rbtk_Left");
    key.Close();
    for (auto subkey = keys.begin() + 1; subkey != keys.end(); ++subkey) {
      RegistryKey opened;
      if (opened.Open(subkey->Path(), RegistryKey::Access::ReadOnly)) LoadRows(opened, *subkey, settings);
    }
  } catch (const RegistryError&) {
    ShowPlainMessage(MessageText<MessageId::SettingsNotAllRead>());
  }
  return place;
}

void DiscoverDSMPFolder(GenerationSettings& settings) {
  if (!settings.PathDSMPData.empty()) return;
  RegistryKey key;
  if (!key.Open(kDSMPKey, RegistryKey::Access::ReadOnly)) return;
  std::string setupPath;
  try {
    setupPath = key.ReadText("SetupPath");
  } catch (const RegistryError&) {
    return;
  }
  settings.PathDSMPData = IniFile(setupPath + "\\dsmp.ini").ReadString("DSMP", "LyricsDir", "");
}

void SaveSettings(const GenerationSettings& settings, std::int32_t top, std::int32_t left) {
  std::vector<KeyRows> keys = RowsByKey();
  try {
    RegistryKey key;
    if (key.Open(kSettingsKey, RegistryKey::Access::Create)) {
      SaveRows(key, keys.front(), settings);
      key.WriteInteger("rbtk_Top", top);
      key.WriteInteger("rbtk_Left", left);
      key.WriteInteger("Version", ProgramVersionNumber());
    }
    for (auto subkey = keys.begin() + 1; subkey != keys.end(); ++subkey) {
      if (key.Open(subkey->Path(), RegistryKey::Access::Create)) SaveRows(key, *subkey, settings);
    }
  } catch (const RegistryError&) {
    ShowPlainMessage(MessageText<MessageId::SettingsNotWritten>());
  }
}

void DeleteSettings() {
  if (RegistryKey::KeyExists(kSettingsKey) && !RegistryKey::DeleteTree(kSettingsKey)) {
    ShowPlainMessage(MessageText<MessageId::SettingsNotDeleted>());
  }
}

long EdgeOnScreen(std::int32_t edge, long extent, long screenExtent) {
  long room = screenExtent - extent;
  return edge > room ? room : edge;
}

}  // namespace rbtk
