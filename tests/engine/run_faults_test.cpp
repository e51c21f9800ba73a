// The file system turning against a run between two discs: real writers over
// real files, the fault made by the host when the second disc's title shows.
// Whatever happens, a message names the file, the run stops, every output
// file holds either its content from before the run or the one a run without
// the fault gives it, and CD-Words' settings file keeps every line that was
// not the run's to change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <map>

#include "data_file_run.h"
#include "engine_error.h"
#include "file_system.h"
#include "run_recorder.h"
#include "test_folder.h"

namespace rbtk {
namespace {

namespace fs = std::filesystem;

constexpr const char kDataFile[] =
    "[rbtk]\r\npenoratVer1=A,INDEX.TXT\r\nKeys=D\r\n\r\n"
    "[D1]\r\nDiskTitle=One\r\nCDWordsID=11\r\nDSMPID=11\r\n"
    "[D1\\01]\r\n01=Title,First\r\n01=Data,SONG.TXT\r\n001=add,100,200\r\n002=add,300,400\r\n\r\n"
    "[D2]\r\nDiskTitle=Two\r\nCDWordsID=22\r\nDSMPID=22\r\n"
    "[D2\\01]\r\n01=Title,Second\r\n01=Data,SONG.TXT\r\n001=add,500,600\r\n\r\n";

// CD-Words' settings file before the run; the run adds to [WordsFile] only.
constexpr const char kCDWordsIni[] = "[CD-Words]\r\nVersion=1.00\r\nLeft=120\r\n; the user's note\r\n"
                                     "[WordsFile]\r\n99=elsewhere\\X9\r\n[Window]\r\nTop=80\r\n";

// Output files of an earlier run, which this one replaces or updates.
const std::map<std::string, std::string> kEarlierOutput = {
    {"winamp\\D2\\TRACK01.txt", "[00:01]an earlier run\r\n"},
    {"dsmp\\D2.plst", "[PlayList]\r\nTitle=earlier\r\nTracks=0\r\n"},
};

class Host : public GenerationHost {
 public:
  std::function<void()> beforeSecondDisc;
  void SetStatus(int k, const std::string& text) override {
    if (k == 1 && text == "Two" && beforeSecondDisc) beforeSecondDisc();
  }
  void DataFileStarting(const std::string&) override {}
  void DataFileDone(const std::string&, bool, const RunTally&) override {}
  void SetProgressMaximum(std::size_t) override {}
  void SetProgressPosition(std::size_t) override {}
  void ProcessPendingMessages() override {}
  void RegisterDataFile(int) override {}
};

class RunFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("penorat\\INDEX.TXT", "a\r\n");
    folder.Write("penorat\\SONG.TXT", "one\r\ntwo\r\nthree\r\n");
    folder.Write("data.dat", kDataFile);
    settings.PathPenorat = folder / "penorat";
    settings.FCDWords = true;
    settings.PathCDWords = settings.PathCDWordsData = folder / "cd";
    settings.FDSMP = true;
    settings.PathDSMPData = folder / "dsmp";
    settings.FWinamp = true;
    settings.PathWinampData = folder / "winamp";
    settings.FWinampCreateFolder = true;
    settings.WinampPrefix = "TRACK";
  }

  // The output folders as an earlier run left them.
  void PrepareOutput() {
    fs::remove_all(folder.Native("cd"));
    fs::remove_all(folder.Native("dsmp"));
    fs::remove_all(folder.Native("winamp"));
    folder.Write("cd\\CDWords.ini", kCDWordsIni);
    for (const auto& [file, bytes] : kEarlierOutput) folder.Write(file, bytes);
  }

  // Every file of the output folders, by its path relative to the test's folder.
  std::map<std::string, std::string> Output() const {
    std::map<std::string, std::string> files;
    for (const char* name : {"cd", "dsmp", "winamp"}) {
      for (const auto& entry : fs::recursive_directory_iterator(folder.Native(name))) {
        if (!entry.is_regular_file()) continue;
        std::string relative = entry.path().lexically_relative(folder.Native()).generic_string();
        std::string enginePath = relative;
        std::replace(enginePath.begin(), enginePath.end(), '/', '\\');
        files[relative] = folder.Read(enginePath);
      }
    }
    return files;
  }

  // Runs the data file; `error` receives the message of a raised failure.
  bool RunWith(Host& host, std::string& error) {
    IniFile cdwordsIni(folder / "cd\\CDWords.ini");
    bool abortRequested = false;
    try {
      return RunDataFiles({folder / "data.dat"}, settings, {&cdwordsIni}, host, abortRequested);
    } catch (const EngineError& failure) {
      error = failure.what();
      return false;
    }
  }

  testing::TestFolder folder;
  GenerationSettings settings;
  testing::ScriptedMessages messages;
};

TEST_F(RunFaultsTest, AFaultBetweenDiscsStopsTheRunAndLosesNothing) {
  struct Case {
    const char* name;
    std::function<void(const testing::TestFolder&)> fault;
    std::string message;  // the raised failure's or the shown message's text
    std::function<void(const std::string& ini)> checkIni;
    // Files of the second disc that its writers had begun when another one
    // stopped the run: complete, with what the disc gave them so far.
    std::vector<std::string> begun = {};
  };
  auto readOnly = [](const testing::TestFolder& folder, const std::string& file) {
    fs::permissions(folder.Native(file), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  };
  auto hasBothDiscs = [](const std::string& ini) {
    EXPECT_NE(ini.find("[WordsFile]\r\n99=elsewhere\\X9\r\n11=D1\r\n22=D2\r\n"), std::string::npos) << ini;
  };
  const Case cases[] = {
      {"a track file made read-only",
       [&](const testing::TestFolder& f) { readOnly(f, "winamp/D2/TRACK01.txt"); },
       ShownPath(folder / "winamp\\D2\\TRACK01.txt") + " に書き込めません", hasBothDiscs},
      {"a playlist made read-only", [&](const testing::TestFolder& f) { readOnly(f, "dsmp/D2.plst"); },
       ShownPath(folder / "dsmp\\D2.plst") + " に書き込めません", hasBothDiscs},
      {"the per-disc folder's name taken by a file",
       [](const testing::TestFolder& f) {
         fs::remove_all(f.Native("winamp/D2"));
         f.Write("winamp\\D2", "not a folder\r\n");
       },
       "フォルダ「" + ShownPath(folder / "winamp\\D2") + "」\nは作成できませんでした", hasBothDiscs,
       {"cd/D2.dat", "dsmp/D2.plst", "winamp/D2"}},
      {"CDWords.ini made read-only", [&](const testing::TestFolder& f) { readOnly(f, "cd/CDWords.ini"); },
       ShownPath(folder / "cd\\CDWords.ini") + " に書き込めません", [](const std::string& ini) { EXPECT_EQ(ini, kCDWordsIni); }},
  };
  Host reference;
  std::string error;
  PrepareOutput();
  std::map<std::string, std::string> before = Output();
  ASSERT_TRUE(RunWith(reference, error)) << error;
  std::map<std::string, std::string> after = Output();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrepareOutput();
    messages.shown.clear();
    Host host;
    host.beforeSecondDisc = [&] { c.fault(folder); };
    error.clear();
    EXPECT_FALSE(RunWith(host, error));
    std::string said = error.empty() && !messages.shown.empty() ? messages.shown.back().text : error;
    EXPECT_NE(said.find(c.message), std::string::npos) << said;

    for (const auto& [file, bytes] : Output()) {
      if (file == "cd/CDWords.ini") continue;
      bool oldOrNew = (before.count(file) && before.at(file) == bytes) || (after.count(file) && after.at(file) == bytes);
      bool begun = std::find(c.begun.begin(), c.begun.end(), file) != c.begun.end();
      EXPECT_TRUE(oldOrNew || begun) << file << " holds:\n" << bytes;
      EXPECT_EQ(bytes.compare(bytes.size() - 2, 2, "\r\n"), 0) << file << " is cut short";
    }
    EXPECT_EQ(folder.Read("cd\\CDWords.ini").find("[CD-Words]\r\nVersion=1.00\r\nLeft=120\r\n; the user's note\r\n"
                                                  "[WordsFile]\r\n99=elsewhere\\X9\r\n"),
              0u);
    EXPECT_NE(folder.Read("cd\\CDWords.ini").find("[Window]\r\nTop=80\r\n"), std::string::npos);
    if (c.checkIni) c.checkIni(folder.Read("cd\\CDWords.ini"));
    // Files written before the fault are complete.
    EXPECT_EQ(Output()["cd/D1.dat"], after["cd/D1.dat"]);
    EXPECT_EQ(Output()["winamp/D1/TRACK01.txt"], after["winamp/D1/TRACK01.txt"]);
    for (const char* name : {"cd", "dsmp", "winamp"}) {
      fs::permissions(folder.Native(name), fs::perms::owner_all, fs::perm_options::add);
      for (const auto& entry : fs::recursive_directory_iterator(folder.Native(name))) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
      }
    }
  }
}

// Another program, CD-Words itself, changes its settings file while the run
// is between two discs: its changes stay, and the run's entries are added
// when the data file is done.
TEST_F(RunFaultsTest, ChangesOfAnotherProgramBetweenDiscsStay) {
  PrepareOutput();
  Host host;
  host.beforeSecondDisc = [&] {
    std::string ini = folder.Read("cd\\CDWords.ini");
    EXPECT_EQ(ini, kCDWordsIni) << "the settings file was written before the data file was done";
    ini.replace(ini.find("Left=120"), 8, "Left=333");
    ini.replace(ini.find("99=elsewhere"), 12, "99=moved");
    std::ofstream(folder.Native("cd/CDWords.ini"), std::ios::binary) << ini << "[Added]\r\nBy=CD-Words\r\n";
  };
  std::string error;
  EXPECT_TRUE(RunWith(host, error)) << error;
  EXPECT_EQ(folder.Read("cd\\CDWords.ini"),
            "[CD-Words]\r\nVersion=1.00\r\nLeft=333\r\n; the user's note\r\n"
            "[WordsFile]\r\n99=moved\\X9\r\n11=D1\r\n22=D2\r\n[Window]\r\nTop=80\r\n"
            "[Added]\r\nBy=CD-Words\r\n");
}

}  // namespace
}  // namespace rbtk
