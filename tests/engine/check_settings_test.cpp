/*
 * Runs CheckSettings on settings that start out valid, spoils them in one way or another, and
 * looks at four results: the return value, the messages shown, the folders made and the settings
 * file handed back. A table walks through the failures in the order of the checks, and further
 * tests cover disabled formats, LRC files beside the audio files, and the trimming of paths. The
 * fixture holds the settings, the IniFile pointer that CheckSettings fills and the recorder of
 * messages, and the table's cases reuse this one fixture, arranging it afresh each time.
 */
#include "check_settings.h"

#include <gtest/gtest.h>

#include "file_system.h"
#include "help_contexts.h"
#include "run_recorder.h"
#include "test_folder.h"

namespace rbtk {
namespace {

using testing::ScriptedMessages;

// Every format on, CD-Words installed in CDWords\, and every output folder
// still to be made. Public, for the table of cases that arrange it.
class CheckSettingsTest : public ::testing::Test {
 public:
  void SetUp() override {
    folder.Write("CDWords\\CDWords.ini", "[CD-Words]\r\nPosition=1\r\n");
    settings.PathPenorat = folder / "penorat";
    settings.FCDWords = true;
    settings.PathCDWords = folder / "CDWords";
    settings.PathCDWordsData = folder / "CDWords\\Lyrics";
    settings.FDSMP = true;
    settings.PathDSMPData = folder / "DSMP";
    settings.FWinamp = true;
    settings.PathWinampData = folder / "Winamp";
    settings.FLRC = true;
    settings.PathLRCData = folder / "LRC";
  }

  // Passes no handler for trimmed paths, so paths with blanks around them must be accepted without
  // one.
  bool Check() { return CheckSettings(settings, cdwordsIni, nullptr); }

  testing::TestFolder folder;
  GenerationSettings settings;
  // Filled by CheckSettings once the CD-Words settings file has passed its check; stays null when
  // CD-Words output is off.
  std::unique_ptr<IniFile> cdwordsIni;
  // Not passed to CheckSettings: being alive in the fixture is enough for it to catch what is
  // shown.
  ScriptedMessages messages;
};

TEST_F(CheckSettingsTest, OpensTheSettingsFileAndMakesEveryOutputFolder) {
  EXPECT_TRUE(Check());
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_TRUE(cdwordsIni);
  EXPECT_EQ(cdwordsIni->Path(), folder / "CDWords\\CDWords.ini");
  for (const char* made : {"CDWords\\Lyrics", "DSMP", "Winamp", "LRC"}) EXPECT_TRUE(FolderExists(folder / made));
}

// The path may name a folder or the file itself, and the file may have another name than
// CDWords.ini. The lower-case section name is accepted too.
TEST_F(CheckSettingsTest, TheSettingsFileMayBeNamedDirectly) {
  folder.Write("elsewhere\\Player.ini", "[cd-words]\r\nx=1\r\n");
  settings.PathCDWords = folder / "elsewhere\\Player.ini";
  EXPECT_TRUE(Check());
  ASSERT_TRUE(cdwordsIni);
  EXPECT_EQ(cdwordsIni->Path(), folder / "elsewhere\\Player.ini");
}

// Cases follow the order of the checks, and most spoil a single setting, so the one message shown
// tells which check stopped the run.
TEST_F(CheckSettingsTest, EachFailureShowsItsMessageAndStopsThere) {
  struct Case {
    const char* name;
    std::function<void(CheckSettingsTest&)> arrange;
    // A function rather than a string, because many messages contain a path in the scratch folder,
    // known only once the fixture exists.
    std::function<std::string(const CheckSettingsTest&)> text;
    MessageType type;
    unsigned buttons;
    int help;
    // Whether the settings file has been handed over when the check fails: false up to the check
    // of its content, true for later failures as long as CD-Words is on.
    bool cdwordsIniOpen;
  };
  auto message = [](const char* text) { return [text](const CheckSettingsTest&) { return std::string(text); }; };
  const Case cases[] = {
      {"no source disc", [](auto& t) { t.settings.PathPenorat = " \t"; },
       message("「ぺのらとが存在するディスク」\nを指定して下さい"), MessageType::Error, kButtonOk,
       kHelpCommonPage, false},
      {"no source disc and no format",
       [](auto& t) {
         // Two things are missing here, and the message about the source disc must win.
         t.settings.PathPenorat.clear();
         t.settings.FCDWords = t.settings.FDSMP = t.settings.FWinamp = t.settings.FLRC = false;
       },
       message("「ぺのらとが存在するディスク」\nを指定して下さい"), MessageType::Error, kButtonOk,
       kHelpCommonPage, false},
      {"no format", [](auto& t) { t.settings.FCDWords = t.settings.FDSMP = t.settings.FWinamp = t.settings.FLRC = false; },
       message("生成する歌詞ファイルが未設定です\n歌詞ファイルは生成されません"), MessageType::Warning,
       kButtonOk, kHelpNoFormat, false},
      {"no CD-Words folder", [](auto& t) { t.settings.PathCDWords.clear(); },
       message("「CD-Wordsがインストールされているフォルダ」\nを指定して下さい"), MessageType::Error,
       kButtonOk, kHelpCDWordsPage, false},
      {"no settings file", [](auto& t) { t.settings.PathCDWords = t.folder / "DSMP"; },
       [](const auto& t) { return ShownPath(t.folder / "DSMP") + "に\nCDWords設定ファイルが存在しません"; },
       MessageType::Error, kButtonOk | kButtonHelp, kHelpNoCDWordsIni, false},
      {"empty CD-Words section",
       [](auto& t) { t.folder.Write("CDWords\\CDWords.ini", "[Other]\r\na=1\r\n[CD-Words]\r\n[WordsFile]\r\n"); },
       [](const auto& t) {
         // The section is present but has no entries, which is enough to refuse the file, and it
         // is not handed over.
         return ShownPath(t.folder / "CDWords\\CDWords.ini") + "は\nCD-Words設定ファイルではないか壊れています";
       },
       MessageType::Error, kButtonOk, kHelpNotCDWordsIni, false},
      {"no CD-Words output", [](auto& t) { t.settings.PathCDWordsData.clear(); },
       message("CD-Wordsの「歌詞データを出力するフォルダ」\nを指定して下さい"), MessageType::Error,
       kButtonOk, kHelpCDWordsPage, true},
      {"CD-Words output not creatable", [](auto& t) { t.settings.PathCDWordsData = t.folder / "a\\b"; },
       [](const auto& t) { return "フォルダ「" + ShownPath(t.folder / "a\\b") + "」\nは作成できませんでした"; },
       MessageType::Error, kButtonOk, kHelpFolderNotCreated, true},
      {"no DSMP output", [](auto& t) { t.settings.PathDSMPData.clear(); },
       message("DSMPの「歌詞データを出力するフォルダ」\nを指定して下さい"), MessageType::Error, kButtonOk,
       kHelpDSMPPage, true},
      {"DSMP output is a file",
       [](auto& t) {
         // A plain file holds the name, so no folder can be made there.
         t.folder.Write("taken", "");
         t.settings.PathDSMPData = t.folder / "taken";
       },
       [](const auto& t) { return "フォルダ「" + ShownPath(t.folder / "taken") + "」\nは作成できませんでした"; },
       MessageType::Error, kButtonOk, kHelpFolderNotCreated, true},
      {"no Winamp output", [](auto& t) { t.settings.PathWinampData.clear(); },
       message("Winampの「歌詞データを出力するフォルダ」\nを指定して下さい"), MessageType::Error,
       kButtonOk, kHelpWinampPage, true},
      {"Winamp output not creatable", [](auto& t) { t.settings.PathWinampData = t.folder / "x\\y"; },
       [](const auto& t) { return "フォルダ「" + ShownPath(t.folder / "x\\y") + "」\nは作成できませんでした"; },
       MessageType::Error, kButtonOk, kHelpFolderNotCreated, true},
      {"no LRC output", [](auto& t) { t.settings.PathLRCData = " "; },
       message("LRCの「歌詞データを出力するフォルダ」\nを指定して下さい"), MessageType::Error, kButtonOk,
       kHelpLRCPage, true},
      {"LRC output not creatable", [](auto& t) { t.settings.PathLRCData = t.folder / "x\\y"; },
       [](const auto& t) { return "フォルダ「" + ShownPath(t.folder / "x\\y") + "」\nは作成できませんでした"; },
       MessageType::Error, kButtonOk, kHelpFolderNotCreated, true},
      {"LRC alone, without its folder",
       [](auto& t) {
         // With CD-Words off its settings file is never opened, so this failure leaves the pointer
         // null, unlike the same failure with every format on.
         t.settings.FCDWords = t.settings.FDSMP = t.settings.FWinamp = false;
         t.settings.PathLRCData.clear();
       },
       message("LRCの「歌詞データを出力するフォルダ」\nを指定して下さい"), MessageType::Error, kButtonOk,
       kHelpLRCPage, false},
      {"beside the audio files, without a music folder",
       [](auto& t) {
         // The LRC output folder is still valid here; the music folder is asked for on its own,
         // and blanks alone count as nothing given.
         t.settings.FLRCBeside = true;
         t.settings.PathLRCMusic = "\t ";
       },
       message("LRCの「音楽フォルダ」\nを指定して下さい"), MessageType::Error, kButtonOk, kHelpLRCBeside, true},
      {"beside the audio files, the music folder missing",
       [](auto& t) {
         // Unlike an output folder, a missing music folder is reported and not made.
         t.settings.FLRCBeside = true;
         t.settings.PathLRCMusic = t.folder / "音楽";
       },
       [](const auto& t) { return "音楽フォルダ「" + ShownPath(t.folder / "音楽") + "」\nが見つかりません"; },
       MessageType::Error, kButtonOk, kHelpLRCBeside, true},
      {"beside the audio files, the music folder a file",
       [](auto& t) {
         // The path exists but is not a folder, and gets the same message as a missing one.
         t.folder.Write("song.flac", "");
         t.settings.FLRCBeside = true;
         t.settings.PathLRCMusic = t.folder / "song.flac";
       },
       [](const auto& t) { return "音楽フォルダ「" + ShownPath(t.folder / "song.flac") + "」\nが見つかりません"; },
       MessageType::Error, kButtonOk, kHelpLRCBeside, true},
      {"beside the audio files, the LRC output not creatable",
       [](auto& t) {
         t.folder.Write("Music\\a.flac", "");
         t.settings.FLRCBeside = true;
         t.settings.PathLRCMusic = t.folder / "Music";
         // The folder may be left out in this mode, but one that is given must be creatable. Here
         // the parent x does not exist, and only the last level of a path is made.
         t.settings.PathLRCData = t.folder / "x\\y";
       },
       [](const auto& t) { return "フォルダ「" + ShownPath(t.folder / "x\\y") + "」\nは作成できませんでした"; },
       MessageType::Error, kButtonOk, kHelpFolderNotCreated, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckSettingsTest& self = *this;
    // Restores the paths, the format switches and the settings file's content. It does not touch
    // FLRCBeside or PathLRCMusic, nor delete files of earlier cases, so the cases that set those
    // two come last; a case added after them would inherit the values.
    SetUp();
    messages.shown.clear();
    // Without this, a file opened by the previous case would pass for one opened by this case.
    cdwordsIni.reset();
    c.arrange(self);
    // A warning stops the generation just as an error does.
    EXPECT_FALSE(Check());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, c.text(self));
    EXPECT_EQ(messages.shown[0].type, c.type);
    EXPECT_EQ(messages.shown[0].buttons, c.buttons);
    EXPECT_EQ(messages.shown[0].helpContext, c.help);
    EXPECT_EQ(cdwordsIni != nullptr, c.cdwordsIniOpen);
  }
}

// The paths of the disabled formats are empty or could not be created, so a check that looked at
// them would show a message. Winamp, still enabled, gets its folder.
TEST_F(CheckSettingsTest, OnlyEnabledFormatsAreChecked) {
  settings.FCDWords = false;
  settings.PathCDWords.clear();
  settings.PathCDWordsData = folder / "no\\such";
  settings.FDSMP = false;
  settings.PathDSMPData.clear();
  EXPECT_TRUE(Check());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(cdwordsIni);
  EXPECT_FALSE(FolderExists(folder / "DSMP"));
  EXPECT_TRUE(FolderExists(folder / "Winamp"));
}

// Beside the audio files, LRC files need no folder of their own; one that
// is given is made as before. The music folder is only looked at.
TEST_F(CheckSettingsTest, BesideTheAudioFilesTheLRCOutputFolderIsOptional) {
  folder.Write("Music\\Album\\01.flac", "");
  settings.FLRCBeside = true;
  settings.PathLRCMusic = folder / "Music";
  // The empty path must come first: the second pass makes the LRC folder, and the first expects
  // that it is not there.
  for (const std::string& output : {std::string(), folder / "LRC"}) {
    SCOPED_TRACE(output);
    settings.PathLRCData = output;
    EXPECT_TRUE(Check());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(FolderExists(folder / "LRC"), !output.empty());
  }
  settings.FLRC = false;
  settings.PathLRCMusic = folder / "no such folder";
  EXPECT_TRUE(Check()) << "without LRC output, its music folder is not looked at";
}

// Off, the music folder is not looked at, and LRC needs its output folder.
TEST_F(CheckSettingsTest, NotBesideTheAudioFilesTheMusicFolderIsNotLookedAt) {
  // FLRCBeside is left at its default, which this test takes to be off.
  settings.PathLRCMusic = folder / "no such folder";
  EXPECT_TRUE(Check());
  settings.PathLRCData.clear();
  EXPECT_FALSE(Check());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "LRCの「歌詞データを出力するフォルダ」\nを指定して下さい");
}

// Spaces and tabs are cut from both ends, and each path that changed is reported once, after its
// new value is stored. "DSMP" followed by a full-width and a plain space loses just the plain one.
TEST_F(CheckSettingsTest, TrimsSixPathsAndReportsEachChange) {
  settings.PathPenorat = " " + settings.PathPenorat + "\t";
  settings.PathCDWords = "  " + settings.PathCDWords;
  settings.PathDSMPData += "　 ";   // a full-width space stays
  settings.PathWinampData += " ";  // not trimmed
  settings.PathLRCData = "\t" + settings.PathLRCData;
  folder.Write("Music\\a.flac", "");
  settings.FLRCBeside = true;
  settings.PathLRCMusic = " " + (folder / "Music") + " ";
  std::string penorat = folder / "penorat";
  std::vector<std::string> told;
  TrimmedPathHandler onTrimmed = [&](PathOption path, GenerationSettings& current) {
    told.push_back(current.*path);
    // What the main window does when the CD-Words folder changes.
    if (path == &GenerationSettings::PathCDWords) current.PathCDWordsData = "  " + current.PathCDWords + "\\Out ";
  };
  EXPECT_TRUE(CheckSettings(settings, cdwordsIni, onTrimmed));
  // Reports come in the order the paths are trimmed. Winamp's path is absent, though it ends in a
  // space.
  EXPECT_EQ(told, (std::vector<std::string>{penorat, folder / "CDWords", folder / "CDWords\\Out",
                                             folder / "DSMP　", folder / "LRC", folder / "Music"}));
  EXPECT_EQ(settings.PathCDWordsData, folder / "CDWords\\Out");
  EXPECT_EQ(settings.PathWinampData, folder / "Winamp ");
  EXPECT_TRUE(FolderExists(folder / "CDWords\\Out"));
}

TEST_F(CheckSettingsTest, EachCheckReplacesTheSettingsFile) {
  ASSERT_TRUE(Check());
  IniFile* first = cdwordsIni.get();
  folder.Write("Other\\CDWords.ini", "[CD-Words]\r\nx=1\r\n");
  settings.PathCDWords = folder / "Other";
  ASSERT_TRUE(Check());
  // The old pointer is compared and never followed, since the object it named is gone after the
  // second check.
  EXPECT_NE(cdwordsIni.get(), first);
  EXPECT_EQ(cdwordsIni->Path(), folder / "Other\\CDWords.ini");
}

}  // namespace
}  // namespace rbtk
