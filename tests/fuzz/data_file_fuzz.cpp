// The data file interpreter with all three writers, from the check before the
// run to its end, over a copy of the sample source disc. The first byte of an
// input chooses the options; the rest is the data file.
//
// Besides the sanitizers' findings, an input is a finding when the run
// writes anything outside its output folders, leaves a temporary file behind,
// or loses a line of CD-Words' settings file that was not the run's to change.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>

#include "check_settings.h"
#include "lrc_naming.h"
#include "data_file_run.h"
#include "engine_error.h"
#include "fuzz_folder.h"
#include "message_dlg.h"

namespace rbtk::fuzz {
namespace {

namespace fs = std::filesystem;

// CD-Words' settings file as the run finds it; the run may add to
// [WordsFile] only.
constexpr std::string_view kCDWordsIniHead = "[CD-Words]\r\nVersion=1\r\n; a comment of the user\r\n";
constexpr std::string_view kCDWordsIniTail = "[Player]\r\nVolume=7\r\n";

// Answers every message so that the run goes as far as it can.
class Answers : public MessagePresenter {
 public:
  MessageResult Present(const Message& message) override {
    return (message.buttons & kButtonIgnore) ? MessageResult::Ignore : MessageResult::Ok;
  }
};

class QuietHost : public GenerationHost {
 public:
  void DataFileStarting(const std::string&) override {}
  void DataFileDone(const std::string&, bool, const RunTally&) override {}
  void SetProgressMaximum(std::size_t) override {}
  void SetProgressPosition(std::size_t) override {}
  void SetStatus(int, const std::string&) override {}
  void ProcessPendingMessages() override {}
  void RegisterDataFile(int) override {}
};

const fs::path& Output() {
  static const fs::path output = FuzzFolder() / "out" / "a" / "b" / "c";
  return output;
}

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::size_t FileCount(const fs::path& folder) {
  std::size_t count = 0;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) ++count;
  return count;
}

// A fresh output tree, as the check before the run would find it.
void PrepareOutput() {
  fs::remove_all(Output());
  for (const char* folder : {"cd", "dsmp", "winamp", "lrc"}) fs::create_directories(Output() / folder);
  WriteNative(Output() / "cd" / "CDWords.ini",
              std::string(kCDWordsIniHead) + "[WordsFile]\r\nFFFFFFFF=other\\disc\r\n" +
                  std::string(kCDWordsIniTail));
}

GenerationSettings SettingsFor(std::uint8_t choice) {
  GenerationSettings settings;
  settings.PathPenorat = EnginePath(FuzzFolder() / "penorat");
  settings.FCDWords = choice & 0x01;
  settings.PathCDWords = settings.PathCDWordsData = EnginePath(Output() / "cd");
  settings.FDSMP = choice & 0x02;
  settings.PathDSMPData = EnginePath(Output() / "dsmp");
  settings.FDSMPCreateFolder = choice & 0x08;
  settings.FDSMPFilenameSerial = choice & 0x10;
  settings.DSMPPrefix = "TRACK";
  settings.FWinamp = (choice & 0x04) || !(choice & 0x03);
  settings.PathWinampData = EnginePath(Output() / "winamp");
  settings.FWinampCreateFolder = choice & 0x20;
  settings.FWinampFilenameSerial = choice & 0x40;
  settings.FWinampEX = choice & 0x80;
  settings.WinampPrefix = "TRACK";
  settings.FLRC = true;  // its names come from titles and keys alike
  settings.PathLRCData = EnginePath(Output() / "lrc");
  settings.LRCNameTemplate = kDefaultLRCNameTemplate;
  return settings;
}

std::size_t sourceFiles = 0;

// A name that Replace gives its temporary files: ".rbtk-" and six letters or
// digits at the end. Output files end in their extension, so a title cannot
// spell one.
bool IsTemporaryName(const std::string& name) {
  constexpr std::string_view kMark = ".rbtk-";
  constexpr std::size_t kRandom = 6;
  if (name.size() < kMark.size() + kRandom) return false;
  std::size_t mark = name.size() - kRandom - kMark.size();
  return name.compare(mark, kMark.size(), kMark) == 0 &&
         std::all_of(name.end() - kRandom, name.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); });
}

void CheckWhatIsOnDisk() {
  const fs::path& root = FuzzFolder();
  if (Entries(root) != std::set<std::string>{"data.dat", "out", "penorat"} ||
      Entries(root / "out") != std::set<std::string>{"a"} ||
      Entries(root / "out" / "a") != std::set<std::string>{"b"} ||
      Entries(root / "out" / "a" / "b") != std::set<std::string>{"c"} ||
      FileCount(root / "penorat") != sourceFiles) {
    Finding("something was written outside the output folders");
  }
  for (const auto& entry : fs::recursive_directory_iterator(Output())) {
    if (IsTemporaryName(entry.path().filename().string())) {
      Finding("a temporary file was left: " + entry.path().string());
    }
  }
  std::string ini = ReadNative(Output() / "cd" / "CDWords.ini");
  if (ini.compare(0, kCDWordsIniHead.size(), kCDWordsIniHead) != 0 ||
      ini.find(kCDWordsIniTail) == std::string::npos) {
    Finding("CDWords.ini lost lines that were not the run's: " + ini);
  }
}

}  // namespace
}  // namespace rbtk::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace rbtk::fuzz;
  static Answers answers;
  rbtk::SetMessagePresenter(&answers);
  fs::copy(RBTK_SAMPLES "/penorat", FuzzFolder() / "penorat", fs::copy_options::recursive);
  sourceFiles = FileCount(FuzzFolder() / "penorat");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rbtk;
  using namespace rbtk::fuzz;
  if (size == 0) return 0;
  PrepareOutput();
  WriteNative(FuzzFolder() / "data.dat", std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  GenerationSettings settings = SettingsFor(data[0]);
  std::unique_ptr<IniFile> cdwordsIni;
  if (CheckSettings(settings, cdwordsIni)) {
    QuietHost host;
    bool abortRequested = false;
    try {
      RunDataFiles({EnginePath(FuzzFolder() / "data.dat")}, settings, cdwordsIni.get(), host, abortRequested);
    } catch (const EngineError&) {
      // The failure a malformed data file raises: its message is the answer.
    }
  }
  cdwordsIni.reset();
  CheckWhatIsOnDisk();
  return 0;
}
