// IniFile over fuzzed existing content, driven by a fuzzed sequence of
// reads, writes, updates, changes by another program and reopenings.
//
// Besides the sanitizers' findings, an input is a finding when a written
// value does not read back (as the profile functions read it: trimmed, one
// pair of quotes removed), or when a value written before an update is not
// in the file that a fresh reader sees after it. A change by another program
// wins over writes already on disk, never over writes still pending.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine_error.h"
#include "fuzz_files.h"
#include "ini_file.h"
#include "ini_line.h"
#include "sjis_text.h"

namespace rbtk::fuzz {
namespace {

// By section and key as looked up; the value a reader must see.
using Expectations = std::map<std::pair<std::string, std::string>, std::string>;

struct Key {
  std::string section;
  std::string key;
};

std::string ReadBack(const std::string& value) { return std::string(UnquoteIniValue(TrimControls(value))); }

void Expect(const IniFile& file, const Expectations& expected, const char* when) {
  for (const auto& [name, value] : expected) {
    std::string got = file.ReadString(name.first, name.second, "\x01missing");
    if (got != value) {
      Finding(std::string(when) + ": [" + name.first + "] " + name.second + " reads \"" + got +
              "\", not \"" + value + "\"");
    }
  }
}

class Session {
 public:
  explicit Session(FuzzedDataProvider& input)
      : input_(input), path_("settings.ini") {
    WriteFile(path_, input_.ConsumeRandomLengthString(4096));
    file_ = std::make_unique<IniFile>(path_);
  }

  void Step() {
    switch (input_.ConsumeIntegralInRange(0, 5)) {
      case 0:
      case 1: Write(); break;
      case 2: Read(); break;
      case 3: Update(); break;
      case 4: ChangeByAnotherProgram(); break;
      case 5: Reopen(); break;
    }
  }

  // Whatever is pending reaches the disk as the object goes.
  void End() {
    file_.reset();
    CheckOnDisk("after the last write");
  }

 private:
  // A section and key name: often one used before, in another letter case.
  Key PickKey() {
    if (!known_.empty() && input_.ConsumeBool()) {
      Key key = known_[input_.ConsumeIntegralInRange<std::size_t>(0, known_.size() - 1)];
      if (input_.ConsumeBool()) {
        for (char& ch : key.key) ch = static_cast<char>(ch ^ ((ch >= 'a' && ch <= 'z') ? 0x20 : 0));
      }
      return key;
    }
    Key key{input_.ConsumeRandomLengthString(16), input_.ConsumeRandomLengthString(16)};
    known_.push_back(key);
    return key;
  }

  void Write() {
    Key key = PickKey();
    std::string value = input_.ConsumeRandomLengthString(64);
    try {
      file_->WriteString(key.section, key.key, value);
    } catch (const EngineError&) {
      return;  // a name or value the file could not give back; nothing changed
    }
    std::pair<std::string, std::string> name{IniLookupName(key.section), IniLookupName(key.key)};
    pending_[name] = ReadBack(value);
    Expect(*file_, pending_, "at once");
  }

  void Read() {
    Key key = PickKey();
    file_->ReadString(key.section, key.key, "");
    file_->ReadSectionKeys(key.section);
  }

  void Update() {
    try {
      file_->UpdateFile();
    } catch (const EngineError&) {
      Finding("a file in a writable folder could not be written");
    }
    CheckOnDisk("after UpdateFile");
  }

  void ChangeByAnotherProgram() {
    std::string bytes = ReadFile(path_);
    std::size_t at = input_.ConsumeIntegralInRange<std::size_t>(0, bytes.size());
    bytes.insert(at, input_.ConsumeRandomLengthString(64));
    WriteFile(path_, bytes);
    onDisk_.clear();
  }

  void Reopen() {
    file_.reset();
    CheckOnDisk("after reopening");
    file_ = std::make_unique<IniFile>(path_);
  }

  void CheckOnDisk(const char* when) {
    for (auto& [name, value] : pending_) onDisk_[name] = std::move(value);
    pending_.clear();
    Expect(IniFile(path_), onDisk_, when);
  }

  FuzzedDataProvider& input_;
  std::string path_;
  std::unique_ptr<IniFile> file_;
  std::vector<Key> known_;
  Expectations pending_;  // written since the last update
  Expectations onDisk_;   // written and updated since another program last changed the file
};

}  // namespace
}  // namespace rbtk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rbtk::fuzz::InputFiles files;
  FuzzedDataProvider input(data, size);
  rbtk::fuzz::Session session(input);
  while (input.remaining_bytes() > 0) session.Step();
  session.End();
  return 0;
}
