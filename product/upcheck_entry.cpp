/*
 * Keeps entries in the registry tree of the update checker, three levels deep: the checker's key,
 * the maker's key below it, and one key per entry. The public functions build the entry's path and
 * then either register or remove it; the program and the data files differ only in entry name,
 * label and build number.
 */
#include "upcheck_entry.h"

#include <windows.h>

#include "executable_path.h"
#include "product_info.h"
#include "program_version.h"
#include "registry_key.h"

namespace rbtk {
namespace {

const std::string kUpcheckKey = "Software\\Upcheck";
// Built from kUpcheckKey, so it must stay below it: objects in one source file are initialised in
// the order of their definitions.
const std::string kMakerKey = kUpcheckKey + "\\" + kUpcheckMakerKey;

bool Register(const std::string& entryKey, const std::string& distinctName,
              const std::string& displayName, std::int32_t build) {
  // Without the update checker there is nothing to enter, which counts as success; its key is
  // never created here.
  if (!RegistryKey::KeyExists(kUpcheckKey)) return true;
  RegistryKey key;
  // The maker's values are written only along with a new key; one that exists keeps the values it
  // has.
  if (!RegistryKey::KeyExists(kMakerKey)) {
    if (!key.Open(kMakerKey, RegistryKey::Access::Create)) return false;
    key.WriteText("Author", kMakerName);
    key.WriteText("DisplayHost", kUpcheckDisplayHost);
    key.WriteText("InfoURL", kUpdateInfoAddress);
  }
  if (!key.Open(entryKey, RegistryKey::Access::Create)) return false;
  key.WriteText("DistinctName", distinctName);
  key.WriteInteger("Build", build);
  key.WriteText("DisplayName", displayName);
  key.WriteWideText("FilePath", ExecutablePath());
  return true;
}

bool Remove(const std::string& entryKey) {
  bool deleted = RegistryKey::DeleteTree(entryKey);
  RegistryKey maker;
  if (maker.Open(kMakerKey, RegistryKey::Access::ReadOnly) && !maker.HasSubkeys()) {
    // The handle served only to look for remaining entries. Windows keeps a deleted key until its
    // last handle is closed, so it is released first.
    maker.Close();
    deleted = RegistryKey::DeleteTree(kMakerKey);
  }
  return deleted;
}

}  // namespace

bool UpdateUpcheckEntry(bool enabled, const std::string& entryName, const std::string& distinctName,
                        const std::string& displayName, std::int32_t build) {
  std::string entryKey = kMakerKey + "\\" + entryName;
  if (!enabled) return Remove(entryKey);
  try {
    return Register(entryKey, distinctName, displayName, build);
  } catch (const RegistryError&) {
    return false;
  }
}

bool UpdateUpcheckEntry(bool enabled, const std::string& entryName, const std::string& name,
                        std::int32_t build) {
  return UpdateUpcheckEntry(enabled, entryName, name, name, build);
}

void UpdateProgramEntry(bool enabled) {
  UpdateUpcheckEntry(enabled, "rbtk.exe", "るびてか実行ファイル", ProgramVersionNumber());
}

void UpdateDataFileEntry(bool enabled, std::int32_t dataVersion) {
  UpdateUpcheckEntry(enabled, "rbtk.dat", "るびてかデータファイル", dataVersion);
}

}  // namespace rbtk
