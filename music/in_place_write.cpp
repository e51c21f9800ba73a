#include "in_place_write.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace rbtk {
namespace {

constexpr std::string_view kRecordEnd = ".rbtk-undo";
constexpr std::string_view kOldCopyEnd = ".rbtk-old";
constexpr std::string_view kTemporaryMark = ".rbtk-";
// A record holds its header, then the region's old bytes less their
// longest run of zeros (most often the padding that new lyrics fill), then
// a hash of the new bytes of each sector that the region touches:
//   rbtk-undo 3
//   size <the file's size in bytes>
//   offset <the region's offset in the file>
//   length <the region's length>
//   zeros-at <where the run of zeros starts, within the region>
//   zeros <its length>
//   <empty line>
// A record of version 2, of an earlier release, has no zeros lines.
constexpr std::string_view kRecordFirstLine = "rbtk-undo 3\n";
constexpr std::string_view kOlderRecordFirstLine = "rbtk-undo 2\n";
// A write that stops midway, with the process or the machine, leaves whole
// sectors of a file each old or new: the kernel copies a write into the
// file a page at a time, and a disk writes whole sectors; both are whole
// multiples of this, counted from the file's start.
constexpr long long kSector = 512;
constexpr std::size_t kHashSize = 8;

// Calls `visit(start, length)` for each piece of a region of `length` bytes
// at `offset` in a file that lies in one sector, in order; `start` within
// the region.
template <typename Visit>
void ForEachSector(long long offset, std::size_t length, Visit visit) {
  for (std::size_t start = 0; start < length;) {
    const auto piece = static_cast<std::size_t>(
        std::min<long long>(kSector - (offset + static_cast<long long>(start)) % kSector,
                            static_cast<long long>(length - start)));
    visit(start, piece);
    start += piece;
  }
}

// FNV-1a, 64 bits, as 8 bytes from the lowest.
std::string HashOf(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ULL;
  std::string out(kHashSize, '\0');
  for (std::size_t i = 0; i < kHashSize; ++i) out[i] = static_cast<char>(hash >> (8 * i));
  return out;
}

NativePath RecordPathOf(const NativePath& path) {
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

// Whether `now`, the region at `offset`, is what a write over its old bytes
// `before` can leave, stopped at any point: each sector's piece the old one
// or one with the new one's hash, from `hashes`.
bool LeftByTheWrite(long long offset, std::string_view now, std::string_view before, std::string_view hashes) {
  bool left = true;
  std::size_t sector = 0;
  ForEachSector(offset, now.size(), [&](std::size_t start, std::size_t length) {
    const std::string_view piece = now.substr(start, length);
    left = left && (piece == before.substr(start, length) ||
                    HashOf(piece) == hashes.substr(sector * kHashSize, kHashSize));
    ++sector;
  });
  return left;
}

std::size_t SectorsOf(long long offset, long long length) {
  return length == 0 ? 0 : static_cast<std::size_t>((offset + length - 1) / kSector - offset / kSector + 1);
}

// The longest run of zero bytes in `bytes`: where it starts, and its length.
std::pair<std::size_t, std::size_t> LongestZeros(std::string_view bytes) {
  std::pair<std::size_t, std::size_t> longest{0, 0};
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = std::min(bytes.find_first_not_of('\0', at), bytes.size());
    if (end - at > longest.second) longest = {at, end - at};
    at = end == at ? at + 1 : end;
  }
  return longest;
}

// What a record tells: the region of its file and the region's old bytes,
// with a hash of the new bytes of each sector.
struct Record {
  long long size = 0;
  long long offset = 0;
  std::string before;
  std::string_view hashes;  // within the record's bytes
};

// OUT record: what `bytes` tell, where they are a whole record that this
// program could have written.
bool ParseRecord(std::string_view bytes, Record& record) {
  const bool older = bytes.substr(0, kOlderRecordFirstLine.size()) == kOlderRecordFirstLine;
  if (!older && bytes.substr(0, kRecordFirstLine.size()) != kRecordFirstLine) return false;
  std::size_t at = kRecordFirstLine.size();
  long long length = 0;
  long long zerosAt = 0;
  long long zeros = 0;
  if (!NumberLine(bytes, at, "size", record.size) || !NumberLine(bytes, at, "offset", record.offset) ||
      !NumberLine(bytes, at, "length", length) ||
      (!older && (!NumberLine(bytes, at, "zeros-at", zerosAt) || !NumberLine(bytes, at, "zeros", zeros))) ||
      bytes.substr(at, 1) != "\n") {
    return false;
  }
  // Each sector of the region has its hash: a region longer than the
  // record's bytes can tell of (a record damaged since) is none.
  const std::string_view rest = bytes.substr(at + 1);
  const long long told = static_cast<long long>(rest.size() / kHashSize) * kSector;
  if (length > told || record.offset > record.size || length > record.size - record.offset || zeros > length ||
      zerosAt > length - zeros) {
    return false;
  }
  const std::size_t kept = static_cast<std::size_t>(length - zeros);
  if (rest.size() < kept || rest.size() - kept != SectorsOf(record.offset, length) * kHashSize) return false;
  const std::size_t split = static_cast<std::size_t>(zerosAt);
  record.before.assign(rest.substr(0, split));
  record.before.append(static_cast<std::size_t>(zeros), '\0');
  record.before.append(rest.substr(split, kept - split));
  record.hashes = rest.substr(kept);
  return true;
}

// The record of a write of `region` into a file of `size` bytes.
std::string RecordOf(long long size, const EditedStream::Region& region) {
  const auto [zerosAt, zeros] = LongestZeros(region.before);
  std::string record(kRecordFirstLine);
  record += "size " + std::to_string(size) + "\noffset " + std::to_string(region.offset) + "\nlength " +
            std::to_string(region.before.size()) + "\nzeros-at " + std::to_string(zerosAt) + "\nzeros " +
            std::to_string(zeros) + "\n\n";
  record.append(region.before, 0, zerosAt);
  record.append(region.before, zerosAt + zeros);
  ForEachSector(region.offset, region.after.size(), [&](std::size_t start, std::size_t length) {
    record += HashOf(std::string_view(region.after).substr(start, length));
  });
  return record;
}

// Puts back the write that `record` tells of into its file. True where the
// record has done its work: the file holds its old bytes again, or is not
// the file it was written for (another size or other bytes there: changed
// since, by another program, which is left alone), or the record is not one
// that this program could have written.
bool PutBack(const NativePath& recordPath) {
  FileSystem& files = CurrentFileSystem();
  std::string bytes;
  if (!files.ReadIfPresentAt(recordPath, bytes)) return false;
  Record record;
  if (!ParseRecord(bytes, record)) return true;
  NativePath file = recordPath;
  file.replace_extension();  // "NAME.rbtk-undo" is NAME's
  const std::unique_ptr<FileReader> reader = files.OpenAt(file);
  if (!reader) return false;
  if (reader->Size() != record.size) return true;
  std::string now(record.before.size(), '\0');
  if (reader->ReadAt(record.offset, now.data(), now.size()) != now.size()) return false;
  // Nothing written (a write refused before its first byte), or not by us.
  if (now == record.before || !LeftByTheWrite(record.offset, now, record.before, record.hashes)) return true;
  return files.OverwriteAt(file, record.offset, record.before) == FileChange::Made;
}

}  // namespace

FileChange WriteInPlace(const NativePath& path, long long size, const EditedStream::Region& region) {
  if (region.after.empty()) return FileChange::Made;
  FileSystem& files = CurrentFileSystem();
  const NativePath record = RecordPathOf(path);
  // Refused also where a record of an earlier write remains.
  if (!files.CreateForcedAt(record, RecordOf(size, region))) return FileChange::Failed;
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
