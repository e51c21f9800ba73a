#include "cached_file_stream.h"

#include <algorithm>

namespace rbtk {

CachedFileStream::CachedFileStream(TagLib::FileName name) : file_(name, true) {}

long CachedFileStream::length() {
  if (length_ < 0) length_ = file_.length();
  return length_;
}

// As a seek of the file itself: one to before the start is refused and
// leaves the position where it was; one past the end is taken.
void CachedFileStream::seek(long offset, Position from) {
  long position = offset;
  if (from == Current) position += position_;
  if (from == End) position += length();
  if (position >= 0) position_ = position;
}

TagLib::ByteVector CachedFileStream::readBlock(unsigned long length) {
  TagLib::ByteVector bytes;
  while (length > 0 && position_ < this->length()) {
    const Block& block = BlockAt(position_ / kBlockSize);
    const unsigned long at = static_cast<unsigned long>(position_ % kBlockSize);
    // A file cut shorter since its length was taken ends here.
    if (at >= block.bytes.size()) break;
    const unsigned long taken = std::min<unsigned long>(length, block.bytes.size() - at);
    bytes.append(TagLib::ByteVector(block.bytes.data() + at, static_cast<unsigned int>(taken)));
    position_ += static_cast<long>(taken);
    length -= taken;
  }
  return bytes;
}

const CachedFileStream::Block& CachedFileStream::BlockAt(long number) {
  const auto kept =
      std::find_if(blocks_.begin(), blocks_.end(), [number](const Block& block) { return block.number == number; });
  if (kept != blocks_.end()) {
    std::rotate(kept, kept + 1, blocks_.end());
    return blocks_.back();
  }
  if (blocks_.size() == kBlocksKept) blocks_.erase(blocks_.begin());
  file_.seek(number * kBlockSize);
  blocks_.push_back(Block{number, file_.readBlock(kBlockSize)});
  return blocks_.back();
}

}  // namespace rbtk
