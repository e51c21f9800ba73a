// Every file operation of a run fails once. The sample collection, all
// formats on, runs over the in-memory file system once to count its
// operations, then once for each operation and each way it can fail. After
// each run, against the run without a fault:
// - it completed as that run did, or a message names the file that failed;
// - every output file is absent, as it was before, or as that run wrote it;
//   only the files of the disc that failed may hold what the run had for
//   them by then (what a stopped run wrote stays), and those are still
//   files that run writes, made of whole lines; no temporary file stays;
// - CD-Words' settings file holds every line it held before, and of the
//   run's entries all of them or the first ones, up to the disc that failed;
// - running again without the fault gives exactly that run's files.
// Once over a fresh output tree and once over the tree an earlier run left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "check_settings.h"
#include "data_file_run.h"
#include "engine_error.h"
#include "file_system.h"
#include "lrc_naming.h"
#include "lrc_writer.h"
#include "memory_file_system.h"
#include "silent_host.h"
#include "platform/posix_text.h"
#include "run_recorder.h"
#include "sjis_text.h"
#include "text_lines.h"

namespace rbtk::testing {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

constexpr char kDataFile[] = "samples\\rbtk_sample.dat";
constexpr char kCDWordsIni[] = "cdwords\\CDWords.ini";

// The files below the native folder `native`, by engine path below `prefix`.
void Load(const fs::path& native, const std::string& prefix, Files& files) {
  for (const auto& entry : fs::recursive_directory_iterator(native)) {
    if (entry.is_directory()) continue;
    std::string relative;
    ASSERT_TRUE(Recode("CP932", "UTF-8", fs::relative(entry.path(), native).string(), relative));
    std::replace(relative.begin(), relative.end(), '/', '\\');
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[prefix + relative] = bytes.str();
  }
}

// As scripts/generate-sample runs it, the output folders relative to the
// current folder.
GenerationSettings SampleSettings() {
  GenerationSettings settings;
  settings.PathPenorat = "samples\\penorat";
  settings.FCDWords = true;
  settings.PathCDWords = "cdwords";
  settings.PathCDWordsData = "cdwords\\Lyrics";
  settings.FDSMP = true;
  settings.PathDSMPData = "dsmp";
  settings.FDSMPCreateFolder = true;
  settings.DSMPPrefix = "TRACK";
  settings.FWinamp = true;
  settings.PathWinampData = "winamp";
  settings.FWinampEX = true;
  settings.FWinampCreateFolder = true;
  settings.FWinampFilenameSerial = false;
  settings.WinampPrefix = "TRACK";
  settings.FLRC = true;
  settings.PathLRCData = "lrc";
  settings.LRCNameTemplate = kDefaultLRCNameTemplate;
  return settings;
}

struct Outcome {
  bool completed = false;
  std::vector<std::string> messages;  // shown, or raised as the run's failure
};

// `audioFiles` is given where LRC files go beside audio files too.
Outcome Generate(GenerationSettings settings, AudioFilesOfTracks* audioFiles) {
  ScriptedMessages shown;
  Outcome outcome;
  std::unique_ptr<IniFile> cdwordsIni;
  if (CheckSettings(settings, cdwordsIni)) {
    SilentHost host;
    bool abortRequested = false;
    try {
      outcome.completed = RunDataFiles({kDataFile}, settings, {cdwordsIni.get(), audioFiles}, host, abortRequested);
    } catch (const EngineError& error) {
      outcome.messages.push_back(error.what());
    }
  }
  for (const Message& message : shown.shown) outcome.messages.push_back(message.text);
  return outcome;
}

std::vector<std::string> LinesOf(const Files& files) {
  auto ini = files.find(kCDWordsIni);
  if (ini == files.end()) return {};
  SplitText text(ini->second);
  return {text.Lines().begin(), text.Lines().end()};
}

// The lines of `after` that are not in `before`, in order; false when a line
// of `before` is missing from `after`.
bool Added(const std::vector<std::string>& before, const std::vector<std::string>& after,
           std::vector<std::string>& added) {
  std::multiset<std::string> kept(before.begin(), before.end());
  added.clear();
  for (const std::string& line : after) {
    auto old = kept.find(line);
    if (old != kept.end()) {
      kept.erase(old);
    } else {
      added.push_back(line);
    }
  }
  return kept.empty();
}

// Audio files of the sample collection's tracks in the music folder
// "music", one album kept twice, as the music library's match would confirm
// them.
class SampleAudioFiles final : public AudioFilesOfTracks {
 public:
  std::vector<NativePath> AudioFilesOf(const DiscInfo& disc, const TrackInfo& track) const override {
    std::vector<NativePath> files;
    for (const char* copy : {"flac", "mp3"}) {
      NativePath file;
      std::string name = "music\\" + std::string(copy) + "\\" + disc.key + " " + track.number + "." + copy;
      EXPECT_TRUE(CurrentFileSystem().NativePathOf(name, file));
      files.push_back(file);
    }
    return files;
  }
  void LeftAlone(const NativePath&) override {}
  void WriteLyricsTag(const NativePath&, const std::string&) override {}
};

class FaultSweep : public ::testing::Test {
 protected:
  FaultSweep() : override_(memory_) {}

  void SetUp() override {
    Load(RBTK_SAMPLES "/penorat", "samples\\penorat\\", sources_);
    std::ifstream in(RBTK_SAMPLES "/rbtk_sample.dat", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    sources_[kDataFile] = bytes.str();
    Files cdwords;
    Load(RBTK_SAMPLES "/cdwords", "cdwords\\", cdwords);
    firstRunInput_ = sources_;
    firstRunInput_.insert(cdwords.begin(), cdwords.end());
  }

  void Reset(const Files& files) {
    memory_.Clear();
    for (const auto& [path, bytes] : files) ASSERT_TRUE(memory_.Write(path, bytes)) << path;
    memory_.ClearLog();
  }

  // The run over `before`, and the same with each fault; returns the files
  // of the run without a fault.
  Files Sweep(const Files& before) {
    Reset(before);
    Outcome clean = Generate();
    EXPECT_TRUE(clean.completed);
    EXPECT_TRUE(clean.messages.empty()) << ::testing::PrintToString(clean.messages);
    Files cleanFiles = memory_.Files();
    const std::vector<LoggedOperation> operations = memory_.log();
    std::vector<std::string> cleanEntries;
    EXPECT_TRUE(Added(LinesOf(before), LinesOf(cleanFiles), cleanEntries));

    std::size_t runs = 0;
    for (std::size_t n = 1; n <= operations.size(); ++n) {
      for (Fault fault : FaultsOf(operations[n - 1])) {
        ++runs;
        SCOPED_TRACE("operation " + std::to_string(n) + " on " + operations[n - 1].path + ", fault " +
                     std::to_string(static_cast<int>(fault)));
        Reset(before);
        memory_.FailOperation(n, fault);
        Outcome outcome = Generate();
        Files after = memory_.Files();
        CheckOutcome(outcome, operations[n - 1].path, after == cleanFiles);
        CheckFiles(before, cleanFiles, after);
        std::vector<std::string> entries;
        EXPECT_TRUE(Added(LinesOf(before), LinesOf(after), entries)) << "lost a line of " << kCDWordsIni;
        EXPECT_TRUE(entries.size() <= cleanEntries.size() &&
                    std::equal(entries.begin(), entries.end(), cleanEntries.begin()))
            << "entries not the clean run's first ones";

        memory_.ClearLog();
        Outcome again = Generate();
        EXPECT_TRUE(again.completed && again.messages.empty());
        EXPECT_EQ(memory_.Files(), cleanFiles) << "running again";
        if (HasFailure()) return cleanFiles;
      }
    }
    EXPECT_GT(runs, operations.size());
    return cleanFiles;
  }

  // Ended as without the fault, or with a message naming the file (or,
  // for a file it cannot see, the folder where it looked).
  static void CheckOutcome(const Outcome& outcome, const std::string& path, bool cleanResult) {
    if (outcome.completed && outcome.messages.empty() && cleanResult) return;
    std::size_t backslash = FindLastWhole(path, '\\');
    std::string folder = backslash == std::string::npos ? path : path.substr(0, backslash);
    bool named = std::any_of(outcome.messages.begin(), outcome.messages.end(), [&](const std::string& text) {
      return text.find(ShownPath(path)) != std::string::npos || text.find(ShownPath(folder)) != std::string::npos;
    });
    EXPECT_TRUE(named) << "no message names " << path << "; messages: " << ::testing::PrintToString(outcome.messages);
  }

  static void CheckFiles(const Files& before, const Files& clean, const Files& after) {
    for (const auto& [path, bytes] : after) {
      if (path == kCDWordsIni) continue;
      auto old = before.find(path);
      auto wanted = clean.find(path);
      bool asBefore = old != before.end() && old->second == bytes;
      bool asClean = wanted != clean.end() && wanted->second == bytes;
      bool wholeLines = bytes.empty() || (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0);
      EXPECT_TRUE(asBefore || asClean || (wanted != clean.end() && wholeLines))
          << path << " is half-written or none of the run's: " << bytes;
      EXPECT_FALSE(IsTemporaryName(path)) << "a temporary file stays: " << path;
    }
  }

  Outcome Generate() { return testing::Generate(settings_, audioFiles_); }

  GenerationSettings settings_ = SampleSettings();
  AudioFilesOfTracks* audioFiles_ = nullptr;
  MemoryFileSystem memory_;
  FileSystemOverride override_;
  Files sources_;
  Files firstRunInput_;
};

TEST_F(FaultSweep, OverAFreshOutputTree) {
  Files clean = Sweep(firstRunInput_);
  // The same files as the real file system gives them.
  Files expected;
  Load(RBTK_SAMPLE_OUTPUT, "", expected);
  for (const auto& [path, bytes] : sources_) clean.erase(path);
  for (const auto& [path, bytes] : expected) EXPECT_EQ(clean[path], bytes) << path;
  EXPECT_EQ(clean.size(), expected.size());
}

// The second run of the collection: the settings files are updated in place,
// and files that changed since (one edited, one removed) are written again.
TEST_F(FaultSweep, OverAnEarlierRunsOutput) {
  Reset(firstRunInput_);
  ASSERT_TRUE(Generate().completed);
  Files earlier = memory_.Files();
  ASSERT_EQ(earlier.erase("dsmp\\HM02\\TRACK01.lyr"), 1u);
  ASSERT_TRUE(earlier.count("dsmp\\HM01.plst"));
  earlier["dsmp\\HM01.plst"] = "[PlayList]\r\nTitle=edited\r\n";
  Files clean = Sweep(earlier);
  EXPECT_EQ(LinesOf(clean), LinesOf(earlier));
}

// LRC files beside audio files as well, where a hand-made one is to stay
// and one that an earlier run wrote is to be replaced.
TEST_F(FaultSweep, BesideAudioFiles) {
  SampleAudioFiles audioFiles;
  audioFiles_ = &audioFiles;
  settings_.FLRCBeside = true;
  settings_.PathLRCMusic = "music";
  Files before = firstRunInput_;
  before["music\\flac\\HM01 01.lrc"] = "[ti:typed by hand]\n";
  before["music\\mp3\\HM02 01.lrc"] = "[re:\x82\xE9\x82\xD1\x82\xC4\x82\xA9 1.0]\r\n[00:01.00]old\r\n";
  Files clean = Sweep(before);
  EXPECT_EQ(clean["music\\flac\\HM01 01.lrc"], before["music\\flac\\HM01 01.lrc"]);
  EXPECT_EQ(clean["music\\mp3\\HM02 01.lrc"], clean["lrc\\夜明けの街角\\01 街角＊ラプソディ.lrc"]);
  EXPECT_EQ(clean["music\\mp3\\HM01 03.lrc"], clean["lrc\\はじまりの海\\03 What's ”Blue”？ ／ Part 1.lrc"]);
  EXPECT_EQ(clean.count("music\\flac\\HM01 02.lrc"), 0u) << "a track without cues";
}

}  // namespace
}  // namespace rbtk::testing
