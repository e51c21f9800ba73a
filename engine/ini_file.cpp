#include "ini_file.h"

#include <optional>
#include <stdexcept>

#include "engine_error.h"
#include "file_system.h"
#include "message_catalog.h"
#include "sjis_text.h"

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
  if (pending_.empty()) return;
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
  // Names as Set reads them, trimmed: a NUL that Set accepted at their ends
  // is gone, and the value holds none. The NULs after them come with the
  // room, which resize fills with NULs.
  const std::string_view texts[] = {TrimControlsView(section), TrimControlsView(key), value};
  std::size_t at = pending_.size();
  pending_.resize(at + texts[0].size() + texts[1].size() + texts[2].size() + 3);
  for (std::string_view text : texts) {
    text.copy(&pending_[at], text.size());
    at += text.size() + 1;
  }
}

void IniFile::UpdateFile() {
  // A file that was missing (or empty) when last read is made only where it
  // is still missing: that asks the disk once instead of reading it again.
  // Where another program made it meanwhile, it is read and merged below.
  if (lastBytes_.empty() && !pending_.empty()) {
    std::string bytes = document_.Bytes();
    bool existed = false;
    if (CurrentFileSystem().Create(path_, bytes, persistence_, existed)) {
      lastBytes_ = std::move(bytes);
      pending_.clear();
      return;
    }
    if (!existed) throw EngineError(CannotWriteMessage(path_));
  }
  std::optional<std::string> current = ReadIfPresent(path_);
  if (!current) {
    // Writing without the current content would throw away whatever it holds.
    if (pending_.empty()) return;
    throw EngineError(CannotWriteMessage(path_));
  }
  if (*current != lastBytes_) {
    IniDocument merged(*current);
    std::string_view writes = pending_;
    auto next = [&writes] {
      std::string_view text = writes.substr(0, writes.find('\0'));
      writes.remove_prefix(text.size() + 1);
      return text;
    };
    while (!writes.empty()) {
      std::string_view section = next();
      std::string_view key = next();
      merged.Set(section, key, next());
    }
    document_ = std::move(merged);
    lastBytes_ = std::move(*current);
  }
  std::string bytes = document_.Bytes();
  if (bytes != lastBytes_) {
    if (!CurrentFileSystem().Replace(path_, bytes, persistence_)) throw EngineError(CannotWriteMessage(path_));
    lastBytes_ = std::move(bytes);
  }
  pending_.clear();
}

void UpdateAndRelease(std::unique_ptr<IniFile>& file) {
  if (!file) return;
  file->UpdateFile();
  file.reset();
}

}  // namespace rbtk
