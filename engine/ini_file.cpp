#include "ini_file.h"

#include <optional>
#include <stdexcept>

#include "engine_error.h"
#include "file_system.h"
#include "message_catalog.h"

namespace rbtk {
namespace {

// The bytes of the file at `path`, empty for a missing file, nothing when a
// file is there that cannot be read.
std::optional<std::string> ReadIfPresent(const std::string& path) {
  std::string bytes;
  if (CurrentFileSystem().ReadIfPresent(path, bytes)) return bytes;
  return std::nullopt;
}

}  // namespace

IniFile::IniFile(std::string path, Persistence persistence)
    : path_(std::move(path)),
      persistence_(persistence),
      lastBytes_(ReadIfPresent(path_).value_or("")),
      document_(lastBytes_) {}

IniFile::~IniFile() {
  if (!document_.HasWrites()) return;
  try {
    UpdateFile();
  } catch (...) {
    // Best effort only; see the header.
  }
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
  return document_.Find(section, key).value_or(defaultValue);
}

std::vector<std::string> IniFile::ReadSectionKeys(const std::string& section) const {
  return document_.KeyNames(section);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  try {
    document_.Set(section, key, value);
  } catch (const std::invalid_argument& refusal) {
    throw EngineError(MessageText<MessageId::CannotWriteBecause>(ShownPath(path_), refusal.what()));
  }
}

void IniFile::UpdateFile() {
  // A file that was missing (or empty) when last read is made only where it
  // is still missing: that asks the disk once instead of reading it again.
  // Where another program made it meanwhile, it is read and merged below.
  if (lastBytes_.empty() && document_.HasWrites()) {
    std::string bytes = document_.Bytes();
    bool existed = false;
    if (CurrentFileSystem().Create(path_, bytes, persistence_, existed)) {
      lastBytes_ = std::move(bytes);
      document_.ForgetWrites();
      return;
    }
    if (!existed) throw EngineError(CannotWriteMessage(path_));
  }
  std::optional<std::string> current = ReadIfPresent(path_);
  if (!current) {
    // Writing without the current content would throw away whatever it holds.
    if (!document_.HasWrites()) return;
    throw EngineError(CannotWriteMessage(path_));
  }
  if (*current != lastBytes_) {
    IniDocument merged(*current);
    merged.Repeat(document_);
    document_ = std::move(merged);
    lastBytes_ = std::move(*current);
  }
  std::string bytes = document_.Bytes();
  if (bytes != lastBytes_) {
    if (!CurrentFileSystem().Replace(path_, bytes, persistence_)) throw EngineError(CannotWriteMessage(path_));
    lastBytes_ = std::move(bytes);
  }
  document_.ForgetWrites();
}

void UpdateAndRelease(std::unique_ptr<IniFile>& file) {
  if (!file) return;
  file->UpdateFile();
  file.reset();
}

}  // namespace rbtk
