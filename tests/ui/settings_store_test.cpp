// The settings store against Wine's real registry: first the store alone,
// which reads the registry into GenerationSettings and writes it back; then
// the main window, which shows what was loaded and stores what it shows.
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "generation_settings.h"
#include "main_window_ids.h"
#include "platform/windows_text.h"
#include "registry_key.h"
#include "settings_store.h"
#include "ui_harness.h"

namespace rbtk::test {
namespace {

// The path lies under HKEY_CURRENT_USER, as ValuesOf opens it. Subkeys are reached by appending a
// backslash and their name, and tests that run several cases delete this whole tree in between.
const std::string kSettings = "software\\Quenwood\\rbtk";
// Compared word for word with the plain message that a failed load shows, both for the store alone
// and for the main window.
const std::wstring kLoadFailed = L"一部読み込めなかったレジストリがあります";

// Writes the store as an earlier start of the program left it.
class Seeds {
 protected:
  // Opens (creating) a key of the store: "" for the settings key itself,
  // otherwise a subkey.
  RegistryKey& Seed(const std::string& subkey = "") {
    // There is one key object for all seeding. Each call points it at another key, so a reference
    // from an earlier Seed then writes to the key opened last: after Seed() and Seed("CDWords"),
    // both references mean CDWords.
    seeded_.Open(subkey.empty() ? kSettings : kSettings + "\\" + subkey, RegistryKey::Access::Create);
    return seeded_;
  }
  // A settings key of the current layout with every option of the settings
  // key itself.
  void SeedCurrentLayout(std::int32_t version = 10006073) {
    // Leaves seeded_ open on the settings key, so a test can go on to overwrite single values
    // through it. The default version lies above 10000000, where the current layout begins.
    RegistryKey& key = Seed();
    key.WriteText("Path_penorat", "Q:\\");
    key.WriteFlag("SaveRegistry", true);
    key.WriteFlag("Upcheck", false);
    key.WriteInteger("Version", version);
    key.WriteInteger("rbtk_Top", 10);
    key.WriteInteger("rbtk_Left", 20);
  }

  RegistryKey seeded_;
};

// An installed DSMP program whose dsmp.ini gives `lyricsDir`, in a temporary
// folder of Windows, for as long as it lives.
class InstalledDSMP {
 public:
  // Lays down what a search for the program needs: the folder, its dsmp.ini and the registry value
  // that leads to the folder. It must exist before DiscoverDSMPFolder is called or the program
  // started.
  explicit InstalledDSMP(const std::string& lyricsDir) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    setupPath_ = std::wstring(temp) + L"rbtk_dsmp_setup";
    CreateDirectoryW(setupPath_.c_str(), nullptr);
    // Binary mode keeps the "\r\n" below as written; text mode on Windows would turn it into
    // "\r\r\n". Truncating drops the contents of a file left from before.
    std::ofstream ini((setupPath_ + L"\\dsmp.ini").c_str(), std::ios::binary | std::ios::trunc);
    ini << "[Player]\r\nSkin=default\r\n[DSMP]\r\nLyricsDir=" << lyricsDir << "\r\n";
    // Closed here so that the contents are written out before anyone reads the file.
    ini.close();
    RegistryKey key;
    EXPECT_TRUE(key.Open("Software\\DELTA\\DSMP", RegistryKey::Access::Create));
    key.WriteWideText("SetupPath", setupPath_);
  }
  ~InstalledDSMP() {
    // The file goes first, because RemoveDirectoryW removes only an empty folder.
    DeleteFileW((setupPath_ + L"\\dsmp.ini").c_str());
    RemoveDirectoryW(setupPath_.c_str());
  }
  // A copy would delete the folder at its end while the other object still stands for it.
  InstalledDSMP(const InstalledDSMP&) = delete;
  InstalledDSMP& operator=(const InstalledDSMP&) = delete;

 private:
  std::wstring setupPath_;
};

// Every field, for comparing whole records.
auto Fields(const GenerationSettings& s) {
  // The tuple holds references and compares the values behind them. It must not outlive its
  // record, so Fields(Loaded()) is good only within one expression. A field left out here is not
  // compared by the tests that use it.
  return std::tie(s.PathPenorat, s.FUseRegistry, s.FUseUpcheck, s.FCDWords, s.PathCDWords, s.PathCDWordsData,
                  s.FDSMP, s.PathDSMPData, s.FDSMPCreateFolder, s.FDSMPFilenameSerial, s.DSMPPrefix, s.FWinamp,
                  s.FWinampEX, s.PathWinampData, s.FWinampCreateFolder, s.FWinampFilenameSerial, s.WinampPrefix,
                  s.FLRC, s.PathLRCData, s.LRCNameTemplate, s.FLRCShiftJIS, s.FLRCGapLines, s.FLRCBeside,
                  s.PathLRCMusic, s.FLRCReplaceOthers, s.FLRCTags, s.FLRCSylt);
}

// Every option away from its first-start value; texts with spaces around
// them and Japanese in them.
GenerationSettings Unusual() {
  GenerationSettings s;
  s.PathPenorat = " Q:\\ ";
  s.FUseRegistry = true;
  s.FUseUpcheck = true;
  s.FCDWords = true;
  s.PathCDWords = "C:\\Program Files\\CD-Words ";
  s.PathCDWordsData = " D:\\歌詞";
  s.FDSMP = true;
  // In Shift-JIS the second byte of both ソ and 表 is 0x5C, the code of a backslash, so a path
  // handled byte by byte would break here.
  s.PathDSMPData = "D:\\ソ 表";
  s.FDSMPCreateFolder = true;
  // Serial names are on at first start, so here the unusual value is false; the same goes for the
  // Winamp names and for FLRCGapLines below.
  s.FDSMPFilenameSerial = false;
  s.DSMPPrefix = " 曲 ";
  s.FWinamp = true;
  s.FWinampEX = true;
  s.PathWinampData = "E:\\winamp lyrics";
  s.FWinampCreateFolder = true;
  s.FWinampFilenameSerial = false;
  // A prefix of spaces alone must come back as it is, neither trimmed nor taken for empty.
  s.WinampPrefix = "  ";
  s.FLRC = true;
  s.PathLRCData = " F:\\lrc ";
  s.LRCNameTemplate = "{artist}\\{title} ";
  s.FLRCShiftJIS = true;
  s.FLRCGapLines = false;
  s.FLRCBeside = true;
  s.PathLRCMusic = " G:\\音楽 ";
  s.FLRCReplaceOthers = true;
  s.FLRCTags = true;
  s.FLRCSylt = true;
  return s;
}

// One registry value: its type and its data, REG_SZ as Shift-JIS.
struct RegistryValue {
  // Text and number keep their defaults unless the type calls for them, so all three fields can be
  // compared whatever the type is.
  DWORD type = REG_NONE;
  std::string text;
  std::int32_t number = 0;
};

// The values of a key of the store, by name.
std::map<std::string, RegistryValue> ValuesOf(const std::string& subkey) {
  std::map<std::string, RegistryValue> values;
  HKEY key;
  std::wstring path = ToWide(subkey.empty() ? kSettings : kSettings + "\\" + subkey);
  // A key that cannot be opened gives an empty map, the same as a key without values.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    // RegEnumValueW takes the buffer's size here and puts the name's length in its place, so this
    // must be set afresh for each value, as must the size of the data.
    DWORD nameLength = 256;
    BYTE data[4096];
    DWORD size = sizeof data;
    RegistryValue value;
    // Reaching the last value ends the loop, and so does any other error, such as data longer than
    // the 4096 bytes of the buffer.
    if (RegEnumValueW(key, i, name, &nameLength, nullptr, &value.type, data, &size) != ERROR_SUCCESS) break;
    if (value.type == REG_SZ) {
      value.text = FromWide(reinterpret_cast<const wchar_t*>(data));
    } else if (value.type == REG_DWORD) {
      value.number = *reinterpret_cast<const std::int32_t*>(data);
    }
    values[FromWide(name)] = value;
  }
  RegCloseKey(key);
  return values;
}

// Tests the store without looking at the main window: Seeds writes the registry, Loaded reads it
// into a fresh record, and the position found on the way stays in place_.
class StoredSettings : public RegistryTest, protected Seeds {
 protected:
  // The store loaded into first-start values.
  GenerationSettings Loaded() {
    // References got from Seed refer to a closed key after this. A test that wants to look at the
    // store afterwards has to open it again.
    seeded_.Close();
    GenerationSettings settings;
    // Replaced at each load. Top and left are optional and stay empty when no position was read,
    // which differs from a stored position of 0.
    place_ = LoadSettings(settings);
    return settings;
  }

  StoredPlace place_;
};

// The names and types are those that every earlier version wrote; a key
// holds nothing else.
TEST_F(StoredSettings, EveryValueIsStoredUnderItsNameAndType) {
  SaveSettings(Unusual(), 40, -30);
  EXPECT_TRUE(PlainMessages().empty());
  auto text = [](const char* value) { return RegistryValue{REG_SZ, value, 0}; };
  auto number = [](std::int32_t value) { return RegistryValue{REG_DWORD, "", value}; };
  // FilenamefromSongs holds the opposite of the record's FilenameSerial fields: Unusual has them
  // false, so 1 is expected. GapLines is stored as it stands, so its false becomes 0.
  const struct {
    const char* subkey;
    std::map<std::string, RegistryValue> values;
  } keys[] = {
      {"",
       {{"Path_penorat", text(" Q:\\ ")},
        {"SaveRegistry", number(1)},
        {"Upcheck", number(1)},
        {"rbtk_Top", number(40)},
        {"rbtk_Left", number(-30)},
        {"Version", number(10006073)}}},
      {"CDWords",
       {{"Make", number(1)}, {"Path", text("C:\\Program Files\\CD-Words ")}, {"WordOut", text(" D:\\歌詞")}}},
      {"DSMP",
       {{"Make", number(1)},
        {"WordOut", text("D:\\ソ 表")},
        {"CreateFolder", number(1)},
        {"FilenamefromSongs", number(1)},
        {"Prefix", text(" 曲 ")}}},
      {"Winamp",
       {{"Make", number(1)},
        {"MakeEX", number(1)},
        {"WordOut", text("E:\\winamp lyrics")},
        {"CreateFolder", number(1)},
        {"FilenamefromSongs", number(1)},
        {"Prefix", text("  ")}}},
      {"LRC",
       {{"Make", number(1)},
        {"WordOut", text(" F:\\lrc ")},
        {"NameTemplate", text("{artist}\\{title} ")},
        {"ShiftJIS", number(1)},
        {"GapLines", number(0)},
        {"Beside", number(1)},
        {"MusicFolder", text(" G:\\音楽 ")},
        {"ReplaceOthers", number(1)},
        {"Tags", number(1)},
        {"SYLT", number(1)}}},
  };
  for (const auto& key : keys) {
    SCOPED_TRACE(key.subkey);
    std::map<std::string, RegistryValue> stored = ValuesOf(key.subkey);
    // Equal counts, together with the search for each name below, rule out both missing and
    // additional values.
    ASSERT_EQ(stored.size(), key.values.size());
    for (const auto& [name, expected] : key.values) {
      SCOPED_TRACE(name);
      ASSERT_EQ(stored.count(name), 1u);
      EXPECT_EQ(stored[name].type, expected.type);
      EXPECT_EQ(stored[name].text, expected.text);
      EXPECT_EQ(stored[name].number, expected.number);
    }
  }
}

// The radio buttons stored as their partners come back as they went, both
// ways round.
TEST_F(StoredSettings, WhatIsSavedLoadsAgain) {
  // The order matters: the first-start values are written over the unusual ones, so an option that
  // SaveSettings left out would still show its unusual value in the second round.
  for (const GenerationSettings& saved : {Unusual(), GenerationSettings{}}) {
    SaveSettings(saved, 40, -30);
    GenerationSettings loaded = Loaded();
    EXPECT_EQ(Fields(loaded), Fields(saved));
    EXPECT_EQ(place_.top, 40);
    EXPECT_EQ(place_.left, -30);
  }
  RegistryKey dsmp;
  ASSERT_TRUE(dsmp.Open(kSettings + "\\DSMP", RegistryKey::Access::ReadOnly));
  // The store now holds the second record, whose FilenameSerial is true, and so the opposite, 0.
  EXPECT_EQ(dsmp.ReadInteger("FilenamefromSongs"), 0) << "serial names are the first-start choice";
  EXPECT_TRUE(PlainMessages().empty());
}

// A store that does not exist is no failure: the record is left alone, no position is given and no
// message appears.
TEST_F(StoredSettings, NothingStoredLeavesTheFirstStartValues) {
  EXPECT_EQ(Fields(Loaded()), Fields(GenerationSettings{}));
  EXPECT_FALSE(place_.top);
  EXPECT_FALSE(place_.left);
  EXPECT_TRUE(PlainMessages().empty());
}

TEST_F(StoredSettings, TheEarlierLayoutGivesItsTwoPathsAndLosesThem) {
  // No Version is written, which makes this the earlier layout; its two paths stand in the
  // settings key itself and not in a subkey.
  RegistryKey& key = Seed();
  key.WriteText("Path_penorat", "Q:\\");
  key.WriteFlag("SaveRegistry", true);
  key.WriteFlag("Upcheck", false);
  key.WriteText("Path_CDWords", "C:\\CDWords");
  key.WriteText("Path_wordOut", "C:\\歌詞");
  key.WriteInteger("rbtk_Top", 10);
  key.WriteInteger("rbtk_Left", 20);
  Seed("CDWords").WriteFlag("Make", true);

  GenerationSettings loaded = Loaded();

  EXPECT_TRUE(PlainMessages().empty());
  EXPECT_EQ(loaded.PathPenorat, "Q:\\");
  EXPECT_TRUE(loaded.FUseRegistry);
  EXPECT_EQ(loaded.PathCDWords, "C:\\CDWords");
  EXPECT_EQ(loaded.PathCDWordsData, "C:\\歌詞");
  EXPECT_FALSE(loaded.FCDWords) << "no subkey is read";
  EXPECT_FALSE(place_.top) << "no position is read";
  EXPECT_FALSE(place_.left);
  // `key` is seeded_ itself, which Seed("CDWords") pointed elsewhere and Loaded closed, so it is
  // opened again on the settings key to see what the load left there.
  ASSERT_TRUE(key.Open(kSettings, RegistryKey::Access::ReadOnly));
  EXPECT_FALSE(key.ValueExists("Path_CDWords"));
  EXPECT_FALSE(key.ValueExists("Path_wordOut"));
  EXPECT_TRUE(key.ValueExists("Path_penorat"));
}

// Tries both sides of the limit: 10000000 is read with its subkeys and position, while 9999999 is
// taken for the earlier layout and both are ignored although they are stored.
TEST_F(StoredSettings, VersionTenMillionIsTheFirstOfTheCurrentLayout) {
  const struct {
    std::int32_t version;
    bool current;
  } cases[] = {{10000000, true}, {9999999, false}, {10006073, true}, {0, false}};
  for (const auto& layout : cases) {
    // Removes what the case before left, so each version meets only its own values.
    RegistryKey::DeleteTree(kSettings);
    SeedCurrentLayout(layout.version);
    Seed("CDWords").WriteFlag("Make", true);
    GenerationSettings loaded = Loaded();
    EXPECT_EQ(loaded.FCDWords, layout.current) << layout.version;
    EXPECT_EQ(place_.top.has_value(), layout.current) << layout.version;
    EXPECT_TRUE(PlainMessages().empty()) << layout.version;
  }
}

// A value that cannot be read (missing, or of another type) ends the reading
// with one message; what was read before it stays, the rest keeps its
// first-start value.
TEST_F(StoredSettings, ALoadThatFailsPartwayKeepsWhatWasRead) {
  // Each case arranges a store with one bad value and checks both sides of the break. Good values
  // are stored after the bad one as well, so that reading on by mistake would show.
  const struct {
    const char* name;
    std::function<void()> arrange;
    std::function<void(const GenerationSettings&, const StoredPlace&)> expect;
  } cases[] = {
      {"no SaveRegistry",
       [this] {
         // SaveRegistry is read after Path_penorat and before Upcheck. The path is therefore kept,
         // while the stored true of Upcheck and the DSMP subkey are never reached.
         RegistryKey& key = Seed();
         key.WriteText("Path_penorat", "Q:\\");
         key.WriteFlag("Upcheck", true);
         key.WriteInteger("Version", 10006073);
         Seed("DSMP").WriteFlag("Make", true);
       },
       [](const GenerationSettings& s, const StoredPlace& place) {
         EXPECT_EQ(s.PathPenorat, "Q:\\");
         EXPECT_FALSE(s.FUseUpcheck);
         EXPECT_FALSE(s.FDSMP);
         EXPECT_FALSE(place.top);
       }},
      {"a text where a flag belongs",
       [this] {
         SeedCurrentLayout();
         // SeedCurrentLayout left seeded_ open on the settings key, so this replaces the flag by a
         // text of the same name.
         seeded_.WriteText("Upcheck", "1");
       },
       [](const GenerationSettings& s, const StoredPlace&) {
         EXPECT_TRUE(s.FUseRegistry);
         EXPECT_FALSE(s.FUseUpcheck);
       }},
      {"a number where a text belongs",
       [this] {
         SeedCurrentLayout();
         // The path is the first value read, so nothing at all is taken from this store;
         // SaveRegistry stays false although true is stored.
         seeded_.WriteInteger("Path_penorat", 5);
       },
       [](const GenerationSettings& s, const StoredPlace&) {
         EXPECT_EQ(s.PathPenorat, "");
         EXPECT_FALSE(s.FUseRegistry) << "nothing after the failing value is read";
       }},
      {"Winamp without MakeEX",
       [this] {
         SeedCurrentLayout();
         // MakeEX is read straight after Make. Make is therefore kept, and the folder and both
         // flags written below are not, though they are good. The position comes before the
         // subkeys and is kept too.
         Seed("Winamp").WriteFlag("Make", true);
         seeded_.WriteText("WordOut", "C:\\winamp");
         seeded_.WriteFlag("CreateFolder", true);
         seeded_.WriteFlag("FilenamefromSongs", true);
       },
       [](const GenerationSettings& s, const StoredPlace& place) {
         EXPECT_EQ(place.top, 10);
         EXPECT_EQ(place.left, 20);
         EXPECT_TRUE(s.FWinamp);
         EXPECT_EQ(s.PathWinampData, "");
         EXPECT_FALSE(s.FWinampCreateFolder);
         EXPECT_TRUE(s.FWinampFilenameSerial);
       }},
      {"LRC with a broken ShiftJIS",
       [this] {
         SeedCurrentLayout();
         RegistryKey& lrc = Seed("LRC");
         lrc.WriteFlag("Make", true);
         lrc.WriteText("WordOut", "G:\\lrc");
         lrc.WriteText("NameTemplate", "{disc}");
         // The template before this value is kept. GapLines after it is stored as false but stays
         // true, its first-start value.
         lrc.WriteText("ShiftJIS", "not a flag");
         lrc.WriteFlag("GapLines", false);
       },
       [](const GenerationSettings& s, const StoredPlace&) {
         EXPECT_TRUE(s.FLRC);
         EXPECT_EQ(s.LRCNameTemplate, "{disc}");
         EXPECT_FALSE(s.FLRCShiftJIS);
         EXPECT_TRUE(s.FLRCGapLines);
       }},
      {"LRC beside the audio files, with a text where its flag belongs",
       [this] {
         SeedCurrentLayout();
         RegistryKey& lrc = Seed("LRC");
         lrc.WriteFlag("Make", true);
         lrc.WriteText("WordOut", "G:\\lrc");
         lrc.WriteText("NameTemplate", "{disc}");
         lrc.WriteFlag("ShiftJIS", true);
         lrc.WriteFlag("GapLines", false);
         // Beside may be missing without a word, but when it is there with the wrong type it ends
         // the load like any other bad value.
         lrc.WriteText("Beside", "1");
         lrc.WriteText("MusicFolder", "M:\\");
       },
       [](const GenerationSettings& s, const StoredPlace&) {
         EXPECT_TRUE(s.FLRCShiftJIS);
         EXPECT_FALSE(s.FLRCGapLines);
         EXPECT_FALSE(s.FLRCBeside);
         EXPECT_EQ(s.PathLRCMusic, "") << "nothing after the failing value is read";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegistryKey::DeleteTree(kSettings);
    // Messages gather over the cases, so each one is measured against the count before it: exactly
    // one more must appear.
    std::size_t messagesBefore = PlainMessages().size();
    c.arrange();
    GenerationSettings loaded = Loaded();
    ASSERT_EQ(PlainMessages().size(), messagesBefore + 1);
    EXPECT_EQ(PlainMessages().back().text, kLoadFailed);
    c.expect(loaded, place_);
  }
}

// Settings saved before the LRC page existed, and a store whose DSMP
// subkey is gone: the missing options keep their first-start values, and
// nothing is said.
TEST_F(StoredSettings, AMissingSubkeyIsPassedOverSilently) {
  // Only whole subkeys are left out. The two that are seeded get all their values, since a value
  // missing from a subkey that exists, such as MakeEX, would bring the message.
  SeedCurrentLayout();
  Seed("CDWords").WriteFlag("Make", true);
  seeded_.WriteText("Path", "C:\\CDWords");
  seeded_.WriteText("WordOut", "C:\\out");
  Seed("Winamp").WriteFlag("Make", true);
  for (const char* name : {"MakeEX", "CreateFolder", "FilenamefromSongs"}) seeded_.WriteFlag(name, true);
  seeded_.WriteText("WordOut", "C:\\winamp");
  seeded_.WriteText("Prefix", "No");

  GenerationSettings loaded = Loaded();

  EXPECT_TRUE(PlainMessages().empty());
  EXPECT_TRUE(loaded.FCDWords);
  EXPECT_EQ(loaded.PathCDWordsData, "C:\\out");
  EXPECT_FALSE(loaded.FDSMP);
  EXPECT_EQ(loaded.DSMPPrefix, "TRACK");
  // FilenamefromSongs was stored as true, which the record holds the other way round.
  EXPECT_FALSE(loaded.FWinampFilenameSerial);
  EXPECT_EQ(loaded.WinampPrefix, "No");
  const GenerationSettings firstStart;
  EXPECT_EQ(std::tie(loaded.FLRC, loaded.PathLRCData, loaded.LRCNameTemplate, loaded.FLRCShiftJIS, loaded.FLRCGapLines),
            std::tie(firstStart.FLRC, firstStart.PathLRCData, firstStart.LRCNameTemplate, firstStart.FLRCShiftJIS,
                     firstStart.FLRCGapLines));
}

// The LRC subkey as the program wrote it before LRC files could go beside
// the audio files and into their tags: the values that came later keep
// their first-start values, silently, and each one present is read.
TEST_F(StoredSettings, TheValuesThatTheLRCSubkeyGainedMayBeMissing) {
  // In the order in which they are read. The loop stores the first `present` of them: with 2,
  // Beside and MusicFolder load and the other three keep their first-start values.
  const char* later[] = {"Beside", "MusicFolder", "ReplaceOthers", "Tags", "SYLT"};
  for (int present = 0; present <= 5; ++present) {
    SCOPED_TRACE(present);
    RegistryKey::DeleteTree(kSettings);
    SeedCurrentLayout();
    RegistryKey& lrc = Seed("LRC");
    lrc.WriteFlag("Make", true);
    lrc.WriteText("WordOut", "G:\\lrc");
    lrc.WriteText("NameTemplate", "{disc}");
    lrc.WriteFlag("ShiftJIS", true);
    lrc.WriteFlag("GapLines", false);
    for (int i = 0; i < present; ++i) {
      // MusicFolder is the one text in the list; written as a flag it would be of the wrong type
      // and end the load.
      if (i == 1) {
        lrc.WriteText(later[i], "M:\\曲");
      } else {
        lrc.WriteFlag(later[i], true);
      }
    }
    GenerationSettings loaded = Loaded();
    EXPECT_TRUE(PlainMessages().empty());
    EXPECT_TRUE(loaded.FLRCShiftJIS);
    EXPECT_FALSE(loaded.FLRCGapLines);
    EXPECT_EQ(loaded.FLRCBeside, present >= 1);
    EXPECT_EQ(loaded.PathLRCMusic, present >= 2 ? "M:\\曲" : "");
    EXPECT_EQ(loaded.FLRCReplaceOthers, present >= 3);
    EXPECT_EQ(loaded.FLRCTags, present >= 4);
    EXPECT_EQ(loaded.FLRCSylt, present >= 5);
  }
}

// The parent key may hold more than this program's settings, so only the store below it goes.
TEST_F(StoredSettings, DeletingRemovesTheStoreButNotItsParent) {
  SaveSettings(Unusual(), 0, 0);
  ASSERT_TRUE(RegistryKey::KeyExists(kSettings + "\\LRC"));
  DeleteSettings();
  EXPECT_FALSE(RegistryKey::KeyExists(kSettings));
  EXPECT_TRUE(RegistryKey::KeyExists("software\\Quenwood"));
  // By now the store is gone, so this second call meets nothing to delete.
  DeleteSettings();
  EXPECT_TRUE(PlainMessages().empty()) << "nothing to delete is no failure";
}

TEST_F(StoredSettings, TheDSMPFolderComesFromTheInstalledProgramOnlyWhenEmpty) {
  // Lives until the end of the test, so the file and the registry value are there for each of the
  // calls below.
  InstalledDSMP dsmp("C:\\DSMP\\歌詞");
  GenerationSettings settings;
  DiscoverDSMPFolder(settings);
  EXPECT_EQ(settings.PathDSMPData, "C:\\DSMP\\歌詞");
  // A folder that is already set wins over the installed program's.
  settings.PathDSMPData = "D:\\mine";
  DiscoverDSMPFolder(settings);
  EXPECT_EQ(settings.PathDSMPData, "D:\\mine");

  RegistryKey key;
  ASSERT_TRUE(key.Open("Software\\DELTA\\DSMP", RegistryKey::Access::ReadWrite));
  // Puts a number where the path is expected as text, so the installation is found but its folder
  // cannot be read. The field stays empty and no message appears.
  key.WriteInteger("SetupPath", 1);
  settings.PathDSMPData.clear();
  DiscoverDSMPFolder(settings);
  EXPECT_EQ(settings.PathDSMPData, "") << "an unreadable installation is passed over";
  EXPECT_TRUE(PlainMessages().empty());
}

// The same store seen through the main window. Seeded values must be in place before StartAgain,
// since the window loads them when it starts.
class SettingsStore : public ProgramTest, protected Seeds {
 protected:
  // Measured afresh at each call, so it also serves after a restart. Places are in screen
  // coordinates.
  RECT Frame() {
    RECT frame;
    GetWindowRect(Form().Handle(), &frame);
    return frame;
  }
};

TEST_F(SettingsStore, FirstStartShowsNothingAndClosingWithoutTheBoxStoresNothing) {
  EXPECT_TRUE(PlainMessages().empty());
  EXPECT_FALSE(Checked(IDC_FUseRegistry));
  // Typed while FUseRegistry is off, so the text must be gone after the restart and no key may
  // have been made for it.
  SetText(IDC_PathPenorat, L"Q:\\");
  CloseAndStartAgain();
  EXPECT_FALSE(RegistryKey::KeyExists(kSettings));
  EXPECT_EQ(Text(IDC_PathPenorat), L"");
  EXPECT_TRUE(PlainMessages().empty());
}

// Every option away from its design value, spaces around the texts, saved at
// close and loaded at the next start.
TEST_F(SettingsStore, EveryOptionSurvivesARestart) {
  const std::pair<int, const wchar_t*> texts[] = {
      {IDC_PathPenorat, L" Q:\\ "},          {IDC_PathCDWords, L"C:\\Program Files\\CD-Words "},
      {IDC_PathCDWordsData, L" D:\\歌詞"},   {IDC_PathDSMPData, L"D:\\ソ 表"},
      {IDC_DSMPPrefix, L" 曲 "},             {IDC_PathWinampData, L"E:\\winamp lyrics"},
      {IDC_WinampPrefix, L"  "},             {IDC_PathLRCData, L" F:\\lrc "},
      {IDC_LRCNameTemplate, L"{artist}\\{title} "}, {IDC_PathLRCMusic, L" G:\\音楽 "},
  };
  const int flags[] = {IDC_FUseRegistry, IDC_FUseUpcheck, IDC_FCDWords, IDC_FDSMP,
                       IDC_FDSMPCreateFolder, IDC_FWinamp, IDC_FWinampEX, IDC_FWinampCreateFolder,
                       IDC_FLRC, IDC_FLRCBeside, IDC_FLRCReplaceOthers, IDC_FLRCTags, IDC_FLRCSylt};
  // BM_SETCHECK changes the mark alone: no click is reported and no radio partner is cleared. That
  // is why both buttons of each pair are set by hand below, one on and the other off.
  auto check = [this](int id, bool on) {
    SendMessageW(Control(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  };
  for (int flag : flags) check(flag, true);
  check(IDC_FDSMPFilenamefromSongs, true);
  check(IDC_FDSMPFilenameSerial, false);
  check(IDC_FWinampFilenamefromSongs, true);
  check(IDC_FWinampFilenameSerial, false);
  check(IDC_FLRCShiftJIS, true);
  check(IDC_FLRCUTF8, false);
  check(IDC_FLRCGapLines, false);
  for (auto [id, text] : texts) SetText(id, text);
  SetWindowPos(Form().Handle(), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

  CloseAndStartAgain();

  EXPECT_TRUE(PlainMessages().empty());
  for (auto [id, text] : texts) EXPECT_EQ(Text(id), text) << id;
  for (int flag : flags) EXPECT_TRUE(Checked(flag)) << flag;
  EXPECT_TRUE(Checked(IDC_FDSMPFilenamefromSongs));
  EXPECT_FALSE(Checked(IDC_FDSMPFilenameSerial));
  EXPECT_TRUE(Checked(IDC_FWinampFilenamefromSongs));
  EXPECT_FALSE(Checked(IDC_FWinampFilenameSerial));
  EXPECT_TRUE(Checked(IDC_FLRCShiftJIS));
  EXPECT_FALSE(Checked(IDC_FLRCUTF8));
  EXPECT_FALSE(Checked(IDC_FLRCGapLines));
  EXPECT_EQ(Frame().left, 30);
  EXPECT_EQ(Frame().top, 40);

  // The stored values, their names and types.
  RegistryKey key;
  ASSERT_TRUE(key.Open(kSettings, RegistryKey::Access::ReadOnly));
  EXPECT_EQ(key.ReadInteger("Version"), 10006073);
  EXPECT_EQ(key.ReadInteger("SaveRegistry"), 1);
  EXPECT_EQ(key.ReadInteger("rbtk_Top"), 40);
  EXPECT_EQ(key.ReadInteger("rbtk_Left"), 30);
  EXPECT_EQ(key.ReadText("Path_penorat"), " Q:\\ ");
  // These two belong to the earlier layout, and saving must not bring them back.
  EXPECT_FALSE(key.ValueExists("Path_CDWords"));
  EXPECT_FALSE(key.ValueExists("Path_wordOut"));
  ASSERT_TRUE(key.Open(kSettings + "\\Winamp", RegistryKey::Access::ReadOnly));
  EXPECT_EQ(key.ReadInteger("FilenamefromSongs"), 1);
  EXPECT_EQ(key.ReadText("Prefix"), "  ");
  // The type is checked by the failure: reading a text as an integer throws.
  EXPECT_THROW(key.ReadInteger("Prefix"), RegistryError);
  ASSERT_TRUE(key.Open(kSettings + "\\LRC", RegistryKey::Access::ReadOnly));
  EXPECT_EQ(key.ReadInteger("Make"), 1);
  EXPECT_EQ(key.ReadText("WordOut"), " F:\\lrc ");
  EXPECT_EQ(key.ReadText("NameTemplate"), "{artist}\\{title} ");
  EXPECT_EQ(key.ReadInteger("ShiftJIS"), 1);
  EXPECT_EQ(key.ReadInteger("GapLines"), 0);
  EXPECT_EQ(key.ReadInteger("Beside"), 1);
  EXPECT_EQ(key.ReadText("MusicFolder"), " G:\\音楽 ");
  EXPECT_EQ(key.ReadInteger("ReplaceOthers"), 1);
  EXPECT_EQ(key.ReadInteger("Tags"), 1);
  EXPECT_EQ(key.ReadInteger("SYLT"), 1);
}

// Windows parks a minimised window far off the screen; that place is never
// stored.
TEST_F(SettingsStore, AWindowClosedWhileMinimisedOpensWhereItStood) {
  Click(IDC_FUseRegistry);
  SetWindowPos(Form().Handle(), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(Form().Handle(), SW_SHOWMINNOACTIVE);
  // Makes sure that the window really is minimised when it closes; otherwise the test would pass
  // without trying anything.
  ASSERT_TRUE(IsIconic(Form().Handle()));
  CloseAndStartAgain();
  EXPECT_EQ(Frame().left, 30);
  EXPECT_EQ(Frame().top, 40);
}

TEST_F(SettingsStore, ClosingWithTheBoxClearedDeletesTheStoreButNotItsParent) {
  // Ticks the box that makes the program store its settings at close.
  Click(IDC_FUseRegistry);
  Click(IDC_FCDWords);
  CloseAndStartAgain();
  // Winamp output was never ticked, yet its subkey is there: saving writes the subkeys of the
  // outputs that are off as well.
  ASSERT_TRUE(RegistryKey::KeyExists(kSettings + "\\Winamp"));
  ASSERT_TRUE(Checked(IDC_FCDWords));
  // The second click clears the box again. The store goes only when the window closes.
  Click(IDC_FUseRegistry);
  EXPECT_TRUE(RegistryKey::KeyExists(kSettings)) << "clearing the box alone deletes nothing";

  CloseAndStartAgain();

  EXPECT_FALSE(RegistryKey::KeyExists(kSettings));
  EXPECT_TRUE(RegistryKey::KeyExists("software\\Quenwood"));
  EXPECT_FALSE(Checked(IDC_FCDWords));
  EXPECT_TRUE(PlainMessages().empty());
}

TEST_F(SettingsStore, AMissingFlagStopsTheLoadingWithAMessage) {
  // SaveRegistry is the value left out. Upcheck and the DSMP flag are stored as true, so their
  // boxes staying clear shows that the load stopped before them.
  RegistryKey& key = Seed();
  key.WriteText("Path_penorat", "Q:\\");
  key.WriteFlag("Upcheck", true);
  key.WriteInteger("Version", 10006073);
  key.WriteInteger("rbtk_Top", 10);
  key.WriteInteger("rbtk_Left", 20);
  Seed("DSMP").WriteFlag("Make", true);
  seeded_.Close();
  RegistryKey::DeleteTree("Software\\Upcheck");
  // Puts a registration for the update check in place. The load stops before Upcheck, so its box
  // is clear, and the start must remove this key despite the failure.
  ASSERT_TRUE(RegistryKey().Open("Software\\Upcheck\\rbtk@example.com\\rbtk.exe",
                                 RegistryKey::Access::Create));
  StartAgain();

  ASSERT_EQ(PlainMessages().size(), 1u);
  EXPECT_EQ(PlainMessages()[0].text, kLoadFailed);
  EXPECT_EQ(Text(IDC_PathPenorat), L"Q:\\");
  EXPECT_FALSE(Checked(IDC_FUseUpcheck));
  EXPECT_FALSE(Checked(IDC_FDSMP));
  // The control states and the registration still follow.
  EXPECT_FALSE(IsWindowEnabled(Control(IDC_PathDSMPData)));
  EXPECT_FALSE(RegistryKey::KeyExists("Software\\Upcheck\\rbtk@example.com\\rbtk.exe"));
}

TEST_F(SettingsStore, TheWindowIsPulledOntoTheScreenOnlyAtTheFarEdges) {
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int height = Frame().bottom - Frame().top;
  int width = Frame().right - Frame().left;
  // In the first case the stored top is the screen's height, so the window would lie wholly below;
  // it moves up by its own height. In the second it sticks out one pixel on the right and moves
  // back by that one. Negative places stay as they are, and a window that just fits, as in the
  // third case, does not move.
  const struct {
    std::int32_t top, left;
    long expectedTop, expectedLeft;
  } cases[] = {
      {screenHeight, -50, screenHeight - height, -50},
      {-30, screenWidth - width + 1, -30, screenWidth - width},
      {screenHeight - height, 0, screenHeight - height, 0},
  };
  for (const auto& stored : cases) {
    SeedCurrentLayout();
    seeded_.WriteInteger("rbtk_Top", stored.top);
    seeded_.WriteInteger("rbtk_Left", stored.left);
    seeded_.Close();
    StartAgain();
    EXPECT_EQ(Frame().top, stored.expectedTop) << stored.top;
    EXPECT_EQ(Frame().left, stored.expectedLeft) << stored.left;
  }
}

// Values no version of the program wrote: a megabyte of text, positions at
// the far end of the 32-bit range, a flag of 7. They load, and go back into
// the store, without harm.
TEST_F(SettingsStore, AbsurdValuesLoadAndSaveWithoutHarm) {
  // 1 << 20 is 1048576 characters. Only lengths are compared below, which also keeps a failure's
  // output short.
  const std::string huge(1 << 20, 'x');
  SeedCurrentLayout();
  seeded_.WriteText("Path_penorat", huge);
  seeded_.WriteInteger("rbtk_Top", INT32_MIN);
  seeded_.WriteInteger("rbtk_Left", INT32_MIN);
  // Any number other than zero counts as on, so 7 ticks the box.
  Seed("CDWords").WriteInteger("Make", 7);
  seeded_.Close();
  StartAgain();
  EXPECT_TRUE(PlainMessages().empty());
  EXPECT_EQ(Text(IDC_PathPenorat).size(), huge.size());
  EXPECT_LT(Frame().top, 0) << "a negative position stays, however far";
  EXPECT_TRUE(Checked(IDC_FCDWords));

  CloseAndStartAgain();
  EXPECT_EQ(Text(IDC_PathPenorat).size(), huge.size());
  RegistryKey key;
  ASSERT_TRUE(key.Open(kSettings + "\\CDWords", RegistryKey::Access::ReadOnly));
  // The box knows only on and off, so the 7 went in as a tick and came out as a plain 1.
  EXPECT_EQ(key.ReadInteger("Make"), 1);
}

TEST_F(SettingsStore, TheInstalledDSMPFolderShowsEvenWithDSMPOutputOff) {
  // Made before the restart, because the folder is looked up while the program starts. Nothing is
  // stored, so the path field is empty and open to the installed program's folder.
  InstalledDSMP dsmp("C:\\DSMP\\歌詞");
  StartAgain();
  EXPECT_FALSE(Checked(IDC_FDSMP));
  EXPECT_EQ(Text(IDC_PathDSMPData), L"C:\\DSMP\\歌詞");
  EXPECT_FALSE(IsWindowEnabled(Control(IDC_PathDSMPData))) << "the control states follow";
}

}  // namespace
}  // namespace rbtk::test
