#include "cached_file_stream.h"

#include <algorithm>
#include <climits>

namespace rbtk {

CachedFileStream::CachedFileStream(const NativePath& path, BlockRoom& room) : path_(path), file_(path), room_(room) {
  blocks_.reserve(kBlocksKept);
}

CachedFileStream::~CachedFileStream() {
  for (Block& block : blocks_) {
    if (room_.spare_.size() < kBlocksKept) room_.spare_.push_back(block.bytes);
  }
}

// TagLib counts in long, which holds 2 GiB on Windows: a larger file reads as
// that long, which reaches its tags at the start but not those at its end.
long CachedFileStream::length() { return static_cast<long>(std::min<long long>(file_.Size(), LONG_MAX)); }

// As a seek of the file itself: one to before the start is refused and
// leaves the position where it was; one past the end is taken.
void CachedFileStream::seek(long offset, Position from) {
  long position = offset;
  if (from == Current) position += position_;
  if (from == End) position += length();
  if (position >= 0) position_ = position;
}

TagLib::ByteVector CachedFileStream::readBlock(unsigned long length) {
  // A read within one block, the most common, copies nothing.
  TagLib::ByteVector bytes = NextPiece(length);
  while (length > 0) {
    const TagLib::ByteVector piece = NextPiece(length);
    if (piece.isEmpty()) break;
    bytes.append(piece);
  }
  return bytes;
}

TagLib::ByteVector CachedFileStream::NextPiece(unsigned long& length) {
  if (length == 0 || position_ >= this->length()) return {};
  const Block& block = BlockAt(position_ / kBlockSize);
  const auto at = static_cast<unsigned int>(position_ % kBlockSize);
  // A file cut shorter since it was opened ends here.
  if (at >= block.bytes.size()) {
    length = 0;
    return {};
  }
  const auto taken = static_cast<unsigned int>(std::min<unsigned long>(length, block.bytes.size() - at));
  position_ += static_cast<long>(taken);
  length -= taken;
  return TagLib::ByteVector(block.bytes, at, taken);  // shares the block's bytes
}

const CachedFileStream::Block& CachedFileStream::BlockAt(long number) {
  ++useCount_;
  for (Block& block : blocks_) {
    if (block.number == number) {
      block.used = useCount_;
      return block;
    }
  }
  // Asked for no more than the file holds, a read ends without a look past
  // its end.
  const long start = number * kBlockSize;
  const auto size = static_cast<unsigned int>(std::min(kBlockSize, std::max(length() - start, 0L)));
  Block* block = nullptr;
  if (blocks_.size() < kBlocksKept) {
    blocks_.push_back(Block{number, {}, useCount_});
    block = &blocks_.back();
    if (!room_.spare_.empty()) {
      block->bytes = room_.spare_.back();
      room_.spare_.pop_back();
    }
  } else {
    block = &*std::min_element(blocks_.begin(), blocks_.end(),
                               [](const Block& a, const Block& b) { return a.used < b.used; });
    block->number = number;
    block->used = useCount_;
  }
  TagLib::ByteVector& bytes = block->bytes;
  bytes.resize(size);
  bytes.resize(static_cast<unsigned int>(file_.ReadAt(start, bytes.data(), size)));
  return *block;
}

}  // namespace rbtk
