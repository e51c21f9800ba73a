// The data file interpreter with all three writers, from the check before the
// run to its end, over a copy of the sample source disc, all in memory. The
// first byte of an input chooses the options; the rest is the data file.
//
// Besides the sanitizers' findings, an input is a finding when the run
// writes anything outside its output folders, leaves a temporary file behind,
// or loses a line of CD-Words' settings file that was not the run's to change.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "check_settings.h"
#include "data_file_run.h"
#include "engine_error.h"
#include "fuzz_files.h"
#include "lrc_naming.h"
#include "message_dlg.h"
#include "quiet_host.h"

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

constexpr char kDataFile[] = "data.dat";
constexpr char kOutput[] = "out\\a\\b\\c\\";
constexpr char kCDWordsIni[] = "out\\a\\b\\c\\cd\\CDWords.ini";

// The sample source disc, by engine path below "penorat\".
std::map<std::string, std::string> sourceDisc;

// The source disc, and a fresh output tree as the check before the run
// would find it.
void PrepareFiles() {
  for (const auto& [path, bytes] : sourceDisc) WriteFile(path, bytes);
  for (const char* folder : {"cd", "dsmp", "winamp", "lrc"}) FuzzFiles().MakeFolder(std::string(kOutput) + folder);
  WriteFile(kCDWordsIni, std::string(kCDWordsIniHead) + "[WordsFile]\r\nFFFFFFFF=other\\disc\r\n" +
                             std::string(kCDWordsIniTail));
}

GenerationSettings SettingsFor(std::uint8_t choice) {
  GenerationSettings settings;
  settings.PathPenorat = "penorat";
  settings.FCDWords = choice & 0x01;
  settings.PathCDWords = settings.PathCDWordsData = std::string(kOutput) + "cd";
  settings.FDSMP = choice & 0x02;
  settings.PathDSMPData = std::string(kOutput) + "dsmp";
  settings.FDSMPCreateFolder = choice & 0x08;
  settings.FDSMPFilenameSerial = choice & 0x10;
  settings.DSMPPrefix = "TRACK";
  settings.FWinamp = (choice & 0x04) || !(choice & 0x03);
  settings.PathWinampData = std::string(kOutput) + "winamp";
  settings.FWinampCreateFolder = choice & 0x20;
  settings.FWinampFilenameSerial = choice & 0x40;
  settings.FWinampEX = choice & 0x80;
  settings.WinampPrefix = "TRACK";
  settings.FLRC = true;  // its names come from titles and keys alike
  settings.PathLRCData = std::string(kOutput) + "lrc";
  settings.LRCNameTemplate = kDefaultLRCNameTemplate;
  return settings;
}

bool StartsWith(const std::string& text, std::string_view start) { return text.compare(0, start.size(), start) == 0; }

void CheckFiles() {
  std::map<std::string, std::string> files = FuzzFiles().Files();
  for (const auto& [path, bytes] : files) {
    bool source = sourceDisc.count(path) && sourceDisc[path] == bytes;
    if (!source && path != kDataFile && !StartsWith(path, kOutput)) {
      Finding("something was written outside the output folders: " + path);
    }
    if (testing::IsTemporaryName(path)) Finding("a temporary file was left: " + path);
  }
  for (const auto& [path, bytes] : sourceDisc) {
    if (!files.count(path)) Finding("a file of the source disc is gone: " + path);
  }
  for (const std::string& folder : FuzzFiles().Folders()) {
    if (!StartsWith(folder, "penorat\\") && !StartsWith(kOutput, folder) && !StartsWith(folder, kOutput)) {
      Finding("a folder was made outside the output folders: " + folder);
    }
  }
  const std::string& ini = files[kCDWordsIni];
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
  for (const auto& entry : fs::recursive_directory_iterator(RBTK_SAMPLES "/penorat")) {
    if (entry.is_directory()) continue;
    std::string path = "penorat\\" + fs::relative(entry.path(), RBTK_SAMPLES "/penorat").string();
    for (char& ch : path) {
      if (ch == '/') ch = '\\';
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    sourceDisc[path] = bytes.str();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rbtk;
  using namespace rbtk::fuzz;
  if (size == 0) return 0;
  InputFiles files;
  PrepareFiles();
  WriteFile(kDataFile, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  GenerationSettings settings = SettingsFor(data[0]);
  std::unique_ptr<IniFile> cdwordsIni;
  if (CheckSettings(settings, cdwordsIni)) {
    testing::QuietHost host;
    bool abortRequested = false;
    try {
      RunDataFiles({kDataFile}, settings, cdwordsIni.get(), host, abortRequested);
    } catch (const EngineError&) {
      // The failure a malformed data file raises: its message is the answer.
    }
  }
  cdwordsIni.reset();
  CheckFiles();
  return 0;
}
