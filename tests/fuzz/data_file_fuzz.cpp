// The data file interpreter with all its writers, from the check before the
// run to its end, over the sample source disc, all in memory. The
// first byte of an input chooses the options; the rest is the data file.
//
// Besides the sanitizers' findings, an input is a finding when the run
// writes anything outside its output folders, leaves a temporary file behind,
// changes or loses a file of the source disc, or loses a line of CD-Words'
// settings file that was not the run's to change.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include "check_settings.h"
#include "data_file_run.h"
#include "engine_error.h"
#include "fuzz_files.h"
#include "lrc_naming.h"
#include "message_dlg.h"
#include "silent_host.h"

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

// The sample source disc, written to the file system once for the whole
// process: an input that changes it is a finding, so every input finds it
// as the first did.
constexpr char kSourceDisc[] = "penorat";
// Its files with their content, and its folders with a trailing "\", by
// engine path as spelled.
std::map<std::string, std::string, std::less<>> sourceFiles;
std::set<std::string, std::less<>> sourceFolders;

// The output tree as the check before the run finds it for a new user of
// CD-Words: its settings file in place, the other output folders still to
// be made.
void PrepareOutput() {
  WriteFile(kCDWordsIni, std::string(kCDWordsIniHead) + "[WordsFile]\r\nFFFFFFFF=other\\disc\r\n" +
                             std::string(kCDWordsIniTail));
}

GenerationSettings SettingsFor(std::uint8_t choice) {
  GenerationSettings settings;
  settings.PathPenorat = kSourceDisc;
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

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// What CheckFiles finds as it goes through the files.
struct Seen {
  std::size_t sourceFiles = 0;  // found unchanged
  std::string_view cdwordsIni;
};

void CheckFiles() {
  Seen seen;
  FuzzFiles().Visit([&seen](std::string_view path, const std::string* bytes) {
    if (!bytes) {
      if (!sourceFolders.count(path) && !StartsWith(kOutput, path) && !StartsWith(path, kOutput)) {
        Finding("a folder was made outside the output folders: " + std::string(path));
      }
      return;
    }
    auto source = sourceFiles.find(path);
    if (source != sourceFiles.end() && source->second == *bytes) {
      ++seen.sourceFiles;
    } else if (path != kDataFile && !StartsWith(path, kOutput)) {
      Finding("something was written outside the output folders: " + std::string(path));
    }
    if (testing::IsTemporaryName(path)) Finding("a temporary file was left: " + std::string(path));
    if (path == kCDWordsIni) seen.cdwordsIni = *bytes;
  });
  if (seen.sourceFiles != sourceFiles.size()) {
    std::map<std::string, std::string> files = FuzzFiles().Files();
    for (const auto& [path, bytes] : sourceFiles) {
      if (!files.count(path)) Finding("a file of the source disc is gone: " + path);
    }
  }
  if (!StartsWith(seen.cdwordsIni, kCDWordsIniHead) || seen.cdwordsIni.find(kCDWordsIniTail) == std::string::npos) {
    Finding("CDWords.ini lost lines that were not the run's: " + std::string(seen.cdwordsIni));
  }
}

}  // namespace
}  // namespace rbtk::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace rbtk::fuzz;
  static Answers answers;
  rbtk::SetMessagePresenter(&answers);
  const fs::path native = RBTK_SAMPLES "/penorat";
  for (const auto& entry : fs::recursive_directory_iterator(native)) {
    if (entry.is_directory()) continue;
    std::string path = std::string(kSourceDisc) + "\\" + fs::relative(entry.path(), native).string();
    for (char& ch : path) {
      if (ch == '/') ch = '\\';
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    WriteFile(path, bytes.str());
    sourceFiles[path] = bytes.str();
  }
  for (std::string& folder : FuzzFiles().Folders()) sourceFolders.insert(std::move(folder));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rbtk;
  using namespace rbtk::fuzz;
  if (size == 0) return 0;
  InputFiles files(kSourceDisc);
  PrepareOutput();
  WriteFile(kDataFile, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  GenerationSettings settings = SettingsFor(data[0]);
  std::unique_ptr<IniFile> cdwordsIni;
  if (CheckSettings(settings, cdwordsIni)) {
    SilentHost host;
    bool abortRequested = false;
    try {
      RunDataFiles({kDataFile}, settings, {cdwordsIni.get()}, host, abortRequested);
    } catch (const EngineError&) {
      // The failure a malformed data file raises: its message is the answer.
    }
  }
  cdwordsIni.reset();
  CheckFiles();
  return 0;
}
