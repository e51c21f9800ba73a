#include "in_place_write.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <memory>
#include <string_view>

namespace rbtk {
namespace {

constexpr std::string_view kRecordEnd = ".rbtk-undo";
constexpr std::string_view kOldCopyEnd = ".rbtk-old";
constexpr std::string_view kTemporaryMark = ".rbtk-";
// A record holds its header, then the region's old bytes, then its new ones,
// as many:
//   rbtk-undo 1
//   size <the file's size in bytes>
//   offset <the region's offset in the file>
//   <empty line>
constexpr std::string_view kRecordFirstLine = "rbtk-undo 1\n";

NativePath RecordOf(const NativePath& path) {
  NativePath record = path;
  record += std::string(kRecordEnd);
  return record;
}

std::string NameOf(const NativePath& path) { return path.filename().u8string(); }

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A new file of this program's, left where its process ended: a file's name,
// then ".rbtk-" and six letters or digits at random (or, on Windows, the
// digits of a process's number, for the engine's own files).
bool IsLeftBehind(std::string_view name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view tail = name.substr(mark + kTemporaryMark.size());
  auto all = [tail](int (*is)(int)) {
    return std::all_of(tail.begin(), tail.end(), [is](char ch) { return is(static_cast<unsigned char>(ch)) != 0; });
  };
  return !tail.empty() && ((tail.size() == 6 && all(std::isalnum)) || (tail.size() <= 10 && all(std::isdigit)));
}

// Where Windows keeps an audio file while its new copy takes its name. Found
// beside the file, it is an old copy left behind; found where the file is
// missing (the machine stopped in between), it is the user's file, which is
// given its name back.
void PutBackOldCopy(const NativePath& oldCopy) {
  const NativePath file = NativePath(oldCopy).replace_extension();
  FileStamp stamp;
  if (CurrentFileSystem().StampAt(file, stamp)) {
    CurrentFileSystem().RemoveAt(oldCopy);
  } else {
    std::error_code error;
    std::filesystem::rename(oldCopy, file, error);
  }
}

// Reads "<key> <number>\n" at `at` in `record`.
bool NumberLine(std::string_view record, std::size_t& at, std::string_view key, long long& value) {
  if (record.substr(at, key.size() + 1) != std::string(key) + " ") return false;
  at += key.size() + 1;
  const char* end = record.data() + record.size();
  const auto [stop, error] = std::from_chars(record.data() + at, end, value);
  if (error != std::errc() || stop == end || *stop != '\n' || value < 0) return false;
  at = static_cast<std::size_t>(stop - record.data()) + 1;
  return true;
}

// Whether `now` is what a write of `after` over `before` can leave, stopped
// at any point: each byte the old one or the new one (a disk may write the
// blocks of one write in any order when the power fails).
bool LeftByTheWrite(std::string_view now, std::string_view before, std::string_view after) {
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] != before[i] && now[i] != after[i]) return false;
  }
  return true;
}

// Puts back the write that `record` tells of into its file. True where the
// record has done its work: the file holds its old bytes again, or is not
// the file it was written for (another size or other bytes there: changed
// since, by another program, which is left alone), or the record is not one
// that this program could have written.
bool PutBack(const NativePath& record) {
  FileSystem& files = CurrentFileSystem();
  std::string bytes;
  if (!files.ReadIfPresentAt(record, bytes)) return false;
  std::size_t at = kRecordFirstLine.size();
  long long size = 0;
  long long offset = 0;
  if (bytes.compare(0, at, kRecordFirstLine) != 0 || !NumberLine(bytes, at, "size", size) ||
      !NumberLine(bytes, at, "offset", offset) || bytes.compare(at, 1, "\n") != 0 ||
      (bytes.size() - at - 1) % 2 != 0) {
    return true;
  }
  const std::string_view regions = std::string_view(bytes).substr(at + 1);
  const std::string_view before = regions.substr(0, regions.size() / 2);
  const std::string_view after = regions.substr(regions.size() / 2);
  NativePath file = record;
  file.replace_extension();  // "NAME.rbtk-undo" is NAME's
  const std::unique_ptr<FileReader> reader = files.OpenAt(file);
  if (!reader) return false;
  if (reader->Size() != size || offset + static_cast<long long>(before.size()) > size) return true;
  std::string now(before.size(), '\0');
  if (reader->ReadAt(offset, now.data(), now.size()) != now.size()) return false;
  // Nothing written (a write refused before its first byte), or not by us.
  if (now == before || !LeftByTheWrite(now, before, after)) return true;
  return files.OverwriteAt(file, offset, before) == FileChange::Made;
}

}  // namespace

FileChange WriteInPlace(const NativePath& path, long long size, const EditedStream::Region& region) {
  if (region.after.empty()) return FileChange::Made;
  FileSystem& files = CurrentFileSystem();
  const NativePath record = RecordOf(path);
  FileStamp earlier;
  if (files.StampAt(record, earlier)) return FileChange::Failed;
  std::string kept(kRecordFirstLine);
  kept += "size " + std::to_string(size) + "\noffset " + std::to_string(region.offset) + "\n\n";
  kept += region.before;
  kept += region.after;
  if (!files.ReplaceAt(record, kept, Persistence::Forced)) {
    // Forced or not, a record that has its name does its work.
    files.RemoveAt(record);
    return FileChange::Failed;
  }
  const FileChange written = files.OverwriteAt(path, region.offset, region.after);
  if (written == FileChange::Made && files.RemoveAt(record)) return FileChange::Made;
  // A write that failed midway, or whose record stays, is put back at once
  // where it can be; where it cannot, the record stays for the next scan.
  if (written != FileChange::InUse && !PutBack(record)) return FileChange::Failed;
  files.RemoveAt(record);
  return written == FileChange::InUse ? FileChange::InUse : FileChange::Failed;
}

std::vector<NativePath> MendInterruptedWrites(const std::vector<NativePath>& entries) {
  FileSystem& files = CurrentFileSystem();
  std::vector<NativePath> halfWritten;
  for (const NativePath& entry : entries) {
    const std::string name = NameOf(entry);
    if (EndsWith(name, kRecordEnd)) {
      if (PutBack(entry)) {
        files.RemoveAt(entry);
      } else {
        halfWritten.push_back(NativePath(entry).replace_extension());
      }
    } else if (EndsWith(name, kOldCopyEnd)) {
      PutBackOldCopy(entry);
    } else if (IsLeftBehind(name)) {
      files.RemoveAt(entry);
    }
  }
  return halfWritten;
}

}  // namespace rbtk
