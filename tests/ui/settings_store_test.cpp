// The settings store against Wine's real registry: seeded keys read into the
// controls at start-up, and what closing leaves in the registry.
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "main_window_ids.h"
#include "platform/windows_text.h"
#include "registry_key.h"
#include "ui_harness.h"

namespace rbtk::test {
namespace {

const std::string kSettings = "software\\Quenwood\\rbtk";
const std::wstring kLoadFailed = L"一部読み込めなかったレジストリがあります";

class SettingsStore : public ProgramTest {
 protected:
  // Opens (creating) a key of the store: "" for the settings key itself,
  // otherwise a subkey.
  RegistryKey& Seed(const std::string& subkey = "") {
    seeded_.Open(subkey.empty() ? kSettings : kSettings + "\\" + subkey, RegistryKey::Access::Create);
    return seeded_;
  }
  // A settings key of the current layout with every option of the settings
  // key itself.
  void SeedCurrentLayout(std::int32_t version = 10006073) {
    RegistryKey& key = Seed();
    key.WriteText("Path_penorat", "Q:\\");
    key.WriteFlag("SaveRegistry", true);
    key.WriteFlag("Upcheck", false);
    key.WriteInteger("Version", version);
    key.WriteInteger("rbtk_Top", 10);
    key.WriteInteger("rbtk_Left", 20);
  }
  RECT Frame() {
    RECT frame;
    GetWindowRect(Form().Handle(), &frame);
    return frame;
  }

  RegistryKey seeded_;
};

TEST_F(SettingsStore, FirstStartShowsNothingAndClosingWithoutTheBoxStoresNothing) {
  EXPECT_TRUE(PlainMessages().empty());
  EXPECT_FALSE(Checked(IDC_FUseRegistry));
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
      {IDC_LRCNameTemplate, L"{artist}\\{title} "},
  };
  const int flags[] = {IDC_FUseRegistry, IDC_FUseUpcheck, IDC_FCDWords, IDC_FDSMP,
                       IDC_FDSMPCreateFolder, IDC_FWinamp, IDC_FWinampEX, IDC_FWinampCreateFolder,
                       IDC_FLRC};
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
  EXPECT_FALSE(key.ValueExists("Path_CDWords"));
  EXPECT_FALSE(key.ValueExists("Path_wordOut"));
  ASSERT_TRUE(key.Open(kSettings + "\\Winamp", RegistryKey::Access::ReadOnly));
  EXPECT_EQ(key.ReadInteger("FilenamefromSongs"), 1);
  EXPECT_EQ(key.ReadText("Prefix"), "  ");
  EXPECT_THROW(key.ReadInteger("Prefix"), RegistryError);
  ASSERT_TRUE(key.Open(kSettings + "\\LRC", RegistryKey::Access::ReadOnly));
  EXPECT_EQ(key.ReadInteger("Make"), 1);
  EXPECT_EQ(key.ReadText("WordOut"), " F:\\lrc ");
  EXPECT_EQ(key.ReadText("NameTemplate"), "{artist}\\{title} ");
  EXPECT_EQ(key.ReadInteger("ShiftJIS"), 1);
  EXPECT_EQ(key.ReadInteger("GapLines"), 0);
}

// Settings saved before the LRC page existed load without a message and
// leave the page at its design values; a broken LRC subkey is reported as
// any other.
TEST_F(SettingsStore, TheLRCSubkeyFollowsTheLoadRules) {
  SeedCurrentLayout();
  seeded_.Close();
  StartAgain();
  EXPECT_TRUE(PlainMessages().empty());
  EXPECT_FALSE(Checked(IDC_FLRC));
  EXPECT_TRUE(Checked(IDC_FLRCGapLines));
  EXPECT_EQ(Text(IDC_LRCNameTemplate), L"{album}\\{track2} {title}");

  RegistryKey& lrc = Seed("LRC");
  lrc.WriteFlag("Make", true);
  lrc.WriteText("WordOut", "G:\\lrc");
  lrc.WriteText("NameTemplate", "{disc}");
  lrc.WriteText("ShiftJIS", "not a flag");
  seeded_.Close();
  StartAgain();
  ASSERT_EQ(PlainMessages().size(), 1u);
  EXPECT_EQ(PlainMessages()[0].text, kLoadFailed);
  EXPECT_TRUE(Checked(IDC_FLRC));
  EXPECT_EQ(Text(IDC_LRCNameTemplate), L"{disc}");
  EXPECT_TRUE(Checked(IDC_FLRCUTF8)) << "the value that failed and those after it keep their design values";
  EXPECT_TRUE(IsWindowEnabled(Control(IDC_PathLRCData)));
}

// Windows parks a minimised window far off the screen; that place is never
// stored.
TEST_F(SettingsStore, AWindowClosedWhileMinimisedOpensWhereItStood) {
  Click(IDC_FUseRegistry);
  SetWindowPos(Form().Handle(), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(Form().Handle(), SW_SHOWMINNOACTIVE);
  ASSERT_TRUE(IsIconic(Form().Handle()));
  CloseAndStartAgain();
  EXPECT_EQ(Frame().left, 30);
  EXPECT_EQ(Frame().top, 40);
}

TEST_F(SettingsStore, ClosingWithTheBoxClearedDeletesTheStoreButNotItsParent) {
  Click(IDC_FUseRegistry);
  Click(IDC_FCDWords);
  CloseAndStartAgain();
  ASSERT_TRUE(RegistryKey::KeyExists(kSettings + "\\Winamp"));
  ASSERT_TRUE(Checked(IDC_FCDWords));
  Click(IDC_FUseRegistry);
  EXPECT_TRUE(RegistryKey::KeyExists(kSettings)) << "clearing the box alone deletes nothing";

  CloseAndStartAgain();

  EXPECT_FALSE(RegistryKey::KeyExists(kSettings));
  EXPECT_TRUE(RegistryKey::KeyExists("software\\Quenwood"));
  EXPECT_FALSE(Checked(IDC_FCDWords));
  EXPECT_TRUE(PlainMessages().empty());
}

TEST_F(SettingsStore, AMissingFlagStopsTheLoadingWithAMessage) {
  RegistryKey& key = Seed();
  key.WriteText("Path_penorat", "Q:\\");
  key.WriteFlag("Upcheck", true);
  key.WriteInteger("Version", 10006073);
  key.WriteInteger("rbtk_Top", 10);
  key.WriteInteger("rbtk_Left", 20);
  Seed("DSMP").WriteFlag("Make", true);
  seeded_.Close();
  RegistryKey::DeleteTree("Software\\Upcheck");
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

TEST_F(SettingsStore, TheEarlierLayoutGivesItsTwoPathsAndLosesThem) {
  RegistryKey& key = Seed();
  key.WriteText("Path_penorat", "Q:\\");
  key.WriteFlag("SaveRegistry", true);
  key.WriteFlag("Upcheck", false);
  key.WriteText("Path_CDWords", "C:\\CDWords");
  key.WriteText("Path_wordOut", "C:\\歌詞");
  key.WriteInteger("rbtk_Top", 10);
  key.WriteInteger("rbtk_Left", 20);
  Seed("CDWords").WriteFlag("Make", true);
  seeded_.Close();
  RECT designFrame = Frame();
  StartAgain();

  EXPECT_TRUE(PlainMessages().empty());
  EXPECT_EQ(Text(IDC_PathCDWords), L"C:\\CDWords");
  EXPECT_EQ(Text(IDC_PathCDWordsData), L"C:\\歌詞");
  EXPECT_FALSE(Checked(IDC_FCDWords)) << "no subkey is read";
  EXPECT_EQ(Frame().top, designFrame.top) << "no position is read";
  EXPECT_EQ(Frame().left, designFrame.left);
  ASSERT_TRUE(key.Open(kSettings, RegistryKey::Access::ReadOnly));
  EXPECT_FALSE(key.ValueExists("Path_CDWords"));
  EXPECT_FALSE(key.ValueExists("Path_wordOut"));
  EXPECT_TRUE(key.ValueExists("Path_penorat"));
}

TEST_F(SettingsStore, VersionTenMillionIsTheFirstOfTheCurrentLayout) {
  const struct {
    std::int32_t version;
    bool current;
  } cases[] = {{10000000, true}, {9999999, false}, {10006073, true}, {0, false}};
  for (const auto& layout : cases) {
    RegistryKey::DeleteTree(kSettings);
    SeedCurrentLayout(layout.version);
    Seed("CDWords").WriteFlag("Make", true);
    seeded_.Close();
    StartAgain();
    EXPECT_EQ(Checked(IDC_FCDWords), layout.current) << layout.version;
    EXPECT_TRUE(PlainMessages().empty()) << layout.version;
  }
}

TEST_F(SettingsStore, TheWindowIsPulledOntoTheScreenOnlyAtTheFarEdges) {
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int height = Frame().bottom - Frame().top;
  int width = Frame().right - Frame().left;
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

TEST_F(SettingsStore, AMissingSubkeyIsPassedOverSilently) {
  SeedCurrentLayout();
  Seed("CDWords").WriteFlag("Make", true);
  seeded_.WriteText("Path", "C:\\CDWords");
  seeded_.WriteText("WordOut", "C:\\out");
  Seed("Winamp").WriteFlag("Make", true);
  for (const char* name : {"MakeEX", "CreateFolder", "FilenamefromSongs"}) seeded_.WriteFlag(name, true);
  seeded_.WriteText("WordOut", "C:\\winamp");
  seeded_.WriteText("Prefix", "No");
  seeded_.Close();
  StartAgain();

  EXPECT_TRUE(PlainMessages().empty());
  EXPECT_TRUE(Checked(IDC_FCDWords));
  EXPECT_EQ(Text(IDC_PathCDWordsData), L"C:\\out");
  EXPECT_FALSE(Checked(IDC_FDSMP));
  EXPECT_EQ(Text(IDC_DSMPPrefix), L"TRACK");
  EXPECT_TRUE(Checked(IDC_FWinampFilenamefromSongs));
  EXPECT_EQ(Text(IDC_WinampPrefix), L"No");
}

TEST_F(SettingsStore, ASubkeyMissingOneValueKeepsTheRestAtTheirDesignValues) {
  SeedCurrentLayout();
  Seed("Winamp").WriteFlag("Make", true);
  seeded_.WriteText("WordOut", "C:\\winamp");
  seeded_.WriteFlag("CreateFolder", true);
  seeded_.Close();
  StartAgain();

  ASSERT_EQ(PlainMessages().size(), 1u);
  EXPECT_EQ(PlainMessages()[0].text, kLoadFailed);
  EXPECT_TRUE(Checked(IDC_FWinamp));
  EXPECT_EQ(Text(IDC_PathWinampData), L"");
  EXPECT_FALSE(Checked(IDC_FWinampCreateFolder));
  EXPECT_TRUE(Checked(IDC_FWinampFilenameSerial));
  EXPECT_TRUE(IsWindowEnabled(Control(IDC_PathWinampData))) << "control states follow the load";
}

TEST_F(SettingsStore, AValueOfAnotherTypeFailsLikeAMissingOne) {
  SeedCurrentLayout();
  seeded_.WriteText("Upcheck", "1");
  seeded_.Close();
  StartAgain();
  ASSERT_EQ(PlainMessages().size(), 1u);
  EXPECT_EQ(PlainMessages()[0].text, kLoadFailed);
  EXPECT_TRUE(Checked(IDC_FUseRegistry));
  EXPECT_FALSE(Checked(IDC_FUseUpcheck));
}

// Values no version of the program wrote: a megabyte of text, positions at
// the far end of the 32-bit range, a flag of 7. They load, and go back into
// the store, without harm.
TEST_F(SettingsStore, AbsurdValuesLoadAndSaveWithoutHarm) {
  const std::string huge(1 << 20, 'x');
  SeedCurrentLayout();
  seeded_.WriteText("Path_penorat", huge);
  seeded_.WriteInteger("rbtk_Top", INT32_MIN);
  seeded_.WriteInteger("rbtk_Left", INT32_MIN);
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
  EXPECT_EQ(key.ReadInteger("Make"), 1);
}

TEST_F(SettingsStore, ATextStoredAsANumberFailsTheLoading) {
  SeedCurrentLayout();
  seeded_.WriteInteger("Path_penorat", 5);
  seeded_.Close();
  StartAgain();
  ASSERT_EQ(PlainMessages().size(), 1u);
  EXPECT_EQ(PlainMessages()[0].text, kLoadFailed);
  EXPECT_FALSE(Checked(IDC_FUseRegistry)) << "nothing after the failing value is read";
}

class DSMPFolderDiscovery : public SettingsStore {
 protected:
  // An installed DSMP program whose dsmp.ini gives `lyricsDir`; the folder
  // lies in a temporary folder of Windows.
  void InstallDSMP(const std::string& lyricsDir) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    setupPath_ = std::wstring(temp) + L"rbtk_dsmp_setup";
    CreateDirectoryW(setupPath_.c_str(), nullptr);
    std::ofstream ini((setupPath_ + L"\\dsmp.ini").c_str(), std::ios::binary | std::ios::trunc);
    ini << "[Player]\r\nSkin=default\r\n[DSMP]\r\nLyricsDir=" << lyricsDir << "\r\n";
    ini.close();
    RegistryKey key;
    ASSERT_TRUE(key.Open("Software\\DELTA\\DSMP", RegistryKey::Access::Create));
    key.WriteWideText("SetupPath", setupPath_);
  }
  void TearDown() override {
    if (!setupPath_.empty()) {
      DeleteFileW((setupPath_ + L"\\dsmp.ini").c_str());
      RemoveDirectoryW(setupPath_.c_str());
    }
    SettingsStore::TearDown();
  }

  std::wstring setupPath_;
};

TEST_F(DSMPFolderDiscovery, FillsAnEmptyFolderEvenWithDSMPOutputOff) {
  InstallDSMP("C:\\DSMP\\歌詞");
  StartAgain();
  EXPECT_FALSE(Checked(IDC_FDSMP));
  EXPECT_EQ(Text(IDC_PathDSMPData), L"C:\\DSMP\\歌詞");
}

TEST_F(DSMPFolderDiscovery, NeverReplacesAStoredFolder) {
  InstallDSMP("C:\\DSMP\\歌詞");
  SeedCurrentLayout();
  RegistryKey& dsmp = Seed("DSMP");
  for (const char* flag : {"Make", "CreateFolder", "FilenamefromSongs"}) dsmp.WriteFlag(flag, false);
  dsmp.WriteText("WordOut", "D:\\mine");
  dsmp.Close();
  StartAgain();
  EXPECT_TRUE(PlainMessages().empty());
  EXPECT_EQ(Text(IDC_PathDSMPData), L"D:\\mine");
}

TEST_F(DSMPFolderDiscovery, AnUnreadableInstallationLeavesTheFolderEmptyWithoutAMessage) {
  InstallDSMP("C:\\DSMP\\歌詞");
  RegistryKey key;
  ASSERT_TRUE(key.Open("Software\\DELTA\\DSMP", RegistryKey::Access::ReadWrite));
  key.WriteInteger("SetupPath", 1);
  key.Close();
  StartAgain();
  EXPECT_EQ(Text(IDC_PathDSMPData), L"");
  EXPECT_TRUE(PlainMessages().empty());
  EXPECT_FALSE(IsWindowEnabled(Control(IDC_PathDSMPData))) << "the control states follow";
}

}  // namespace
}  // namespace rbtk::test
