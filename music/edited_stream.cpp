#include "edited_stream.h"

#include <algorithm>
#include <climits>

namespace rbtk {

EditedStream::EditedStream(const NativePath& path, FileReader& file)
    : path_(path), file_(file), size_(file.Size()) {
  if (size_ > 0) pieces_.push_back({0, size_, 0, nullptr});
}

std::size_t EditedStream::PieceAt(long long offset) const {
  const auto found = std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                                      [](long long at, const Piece& piece) { return at < piece.start + piece.length; });
  return static_cast<std::size_t>(found - pieces_.begin());
}

void EditedStream::SplitAt(long long offset) {
  const std::size_t index = PieceAt(offset);
  if (index == pieces_.size() || pieces_[index].start == offset) return;
  Piece tail = pieces_[index];
  const long long head = offset - tail.start;
  pieces_[index].length = head;
  tail.start += head;
  tail.length -= head;
  tail.from += head;
  pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(tail));
}

void EditedStream::Replace(long long offset, long long removed, std::string_view bytes) {
  // Past the end, the file grows by zeros first, as a file written there does.
  if (offset > size_) Replace(size_, 0, std::string(static_cast<std::size_t>(offset - size_), '\0'));
  removed = std::min(removed, size_ - offset);
  SplitAt(offset);
  SplitAt(offset + removed);
  const auto first = pieces_.begin() + static_cast<std::ptrdiff_t>(PieceAt(offset));
  auto last = first;
  while (last != pieces_.end() && last->start < offset + removed) ++last;
  auto next = pieces_.erase(first, last);
  const long long grown = static_cast<long long>(bytes.size()) - removed;
  for (auto it = next; it != pieces_.end(); ++it) it->start += grown;
  size_ += grown;
  if (bytes.empty()) return;
  // Written on straight after bytes written before (as a table of offsets
  // is, a number at a time), they join them.
  if (next != pieces_.begin()) {
    Piece& before = *std::prev(next);
    if (before.written && before.written.use_count() == 1 &&
        before.from + before.length == static_cast<long long>(before.written->size())) {
      before.written->append(bytes);
      before.length += static_cast<long long>(bytes.size());
      return;
    }
  }
  pieces_.insert(next, Piece{offset, static_cast<long long>(bytes.size()), 0, std::make_shared<std::string>(bytes)});
}

bool EditedStream::Read(long long offset, std::size_t length, std::string& bytes) {
  if (offset < 0 || offset >= size_) {
    bytes.clear();
    return true;
  }
  length = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(length), size_ - offset));
  // Read over, not cleared first: a string handed back for the next piece
  // of a copy is already of its size, and filling it with zeros before
  // every read would cost a fifth of the copy's time.
  bytes.resize(length);
  std::size_t done = 0;
  for (std::size_t index = PieceAt(offset); done < length; ++index) {
    const Piece& piece = pieces_[index];
    const long long within = offset + static_cast<long long>(done) - piece.start;
    const auto taken = static_cast<std::size_t>(std::min<long long>(piece.length - within, length - done));
    if (piece.written) {
      piece.written->copy(&bytes[done], taken, static_cast<std::size_t>(piece.from + within));
    } else if (file_.ReadAt(piece.from + within, &bytes[done], taken) != taken) {
      readFailed_ = true;
      bytes.clear();
      return false;
    }
    done += taken;
  }
  return true;
}

// TagLib counts in long, which holds 2 GiB on Windows.
long EditedStream::length() { return static_cast<long>(std::min<long long>(size_, LONG_MAX)); }

TagLib::ByteVector EditedStream::readBlock(unsigned long length) {
  std::string bytes;
  Read(position_, length, bytes);
  position_ += static_cast<long long>(bytes.size());
  return TagLib::ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

void EditedStream::writeBlock(const TagLib::ByteVector& data) {
  Replace(position_, data.size(), std::string_view(data.data(), data.size()));
  position_ += data.size();
}

void EditedStream::insert(const TagLib::ByteVector& data, unsigned long start, unsigned long replace) {
  Replace(static_cast<long long>(start), static_cast<long long>(replace), std::string_view(data.data(), data.size()));
}

void EditedStream::removeBlock(unsigned long start, unsigned long length) {
  Replace(static_cast<long long>(start), static_cast<long long>(length), {});
}

// As a seek of a file: one to before the start is refused and leaves the
// position where it was; one past the end is taken.
void EditedStream::seek(long offset, Position from) {
  long long position = offset;
  if (from == Current) position += position_;
  if (from == End) position += size_;
  if (position >= 0) position_ = position;
}

void EditedStream::truncate(long length) {
  if (length < size_) {
    Replace(length, size_ - length, {});
  } else {
    Replace(size_, 0, std::string(static_cast<std::size_t>(length - size_), '\0'));
  }
}

std::optional<EditedStream::Region> EditedStream::ChangedRegion(std::size_t largest) {
  if (size_ != file_.Size()) return std::nullopt;
  // The span of every piece that is not the file's own byte at its own
  // offset.
  long long start = size_;
  long long end = 0;
  for (const Piece& piece : pieces_) {
    if (piece.written || piece.from != piece.start) {
      start = std::min(start, piece.start);
      end = std::max(end, piece.start + piece.length);
    }
  }
  Region region;
  if (start >= end) return region;  // nothing changed
  if (end - start > static_cast<long long>(largest)) return std::nullopt;
  region.before.resize(static_cast<std::size_t>(end - start));
  if (file_.ReadAt(start, region.before.data(), region.before.size()) != region.before.size() ||
      !Read(start, region.before.size(), region.after)) {
    readFailed_ = true;
    return std::nullopt;
  }
  // Bytes written again as they were (a header rendered anew) are no change.
  const std::size_t same = static_cast<std::size_t>(
      std::mismatch(region.before.begin(), region.before.end(), region.after.begin()).first - region.before.begin());
  std::size_t sameAtEnd = 0;
  while (sameAtEnd < region.before.size() - same &&
         region.before[region.before.size() - 1 - sameAtEnd] == region.after[region.after.size() - 1 - sameAtEnd]) {
    ++sameAtEnd;
  }
  region.offset = start + static_cast<long long>(same);
  region.before = region.before.substr(same, region.before.size() - same - sameAtEnd);
  region.after = region.after.substr(same, region.after.size() - same - sameAtEnd);
  return region;
}

}  // namespace rbtk
