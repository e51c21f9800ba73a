// An audio file as the tag reader reads it: each block of it read from the
// file once. TagLib reads a file's headers and tags in small pieces, seeking
// back and forth over the same few kilobytes (a header read again by each
// part of the reader, an Ogg file's last page searched for from its end).
// Its own FileStream reads through the C library, which reads the end of a
// file again each time the length is asked for and a whole buffer afresh
// after every seek: over a library of short files that read an Ogg file four
// times over, in ten reads and eleven seeks.
#pragma once

#include <taglib/tiostream.h>

#include <cstddef>
#include <vector>

#include "read_only_file.h"

namespace rbtk {

// The room of the blocks of streams gone, for the next stream that one
// thread opens: a block of 4 KiB is too large for the allocator's quick
// lists, and each new one costs it a sweep of the small pieces that TagLib
// freed. A room that TagLib still shares is copied before it is written (a
// TagLib::ByteVector copies when written while shared). One thread's alone.
class BlockRoom {
 private:
  friend class CachedFileStream;
  std::vector<TagLib::ByteVector> spare_;
};

// Read-only: every write is refused, as TagLib's read-only FileStream
// refuses it.
class CachedFileStream : public TagLib::IOStream {
 public:
  // Its blocks take their room from `room` where it has some.
  CachedFileStream(const NativePath& path, BlockRoom& room);
  // Leaves its blocks' room to the next stream of `room`.
  ~CachedFileStream() override;
  CachedFileStream(const CachedFileStream&) = delete;
  CachedFileStream& operator=(const CachedFileStream&) = delete;

  TagLib::FileName name() const override { return path_.c_str(); }
  bool isOpen() const override { return file_.IsOpen(); }
  bool readOnly() const override { return true; }

  TagLib::ByteVector readBlock(unsigned long length) override;
  void seek(long offset, Position from = Beginning) override;
  long tell() const override { return position_; }
  long length() override;

  void writeBlock(const TagLib::ByteVector&) override {}
  void insert(const TagLib::ByteVector&, unsigned long = 0, unsigned long = 0) override {}
  void removeBlock(unsigned long = 0, unsigned long = 0) override {}
  void truncate(long) override {}

  // The size of a block, and how many blocks are kept: the least recently
  // used goes first.
  static constexpr long kBlockSize = 4 * 1024;
  static constexpr std::size_t kBlocksKept = 16;

 private:
  struct Block {
    long number;
    TagLib::ByteVector bytes;  // shorter than kBlockSize at the file's end
    unsigned long long used;   // when it was last used, by useCount_
  };
  const Block& BlockAt(long number);
  // What is left of `length` at the position, up to the end of its block,
  // which `length` and the position pass; empty at the end of the file.
  TagLib::ByteVector NextPiece(unsigned long& length);

  NativePath path_;
  ReadOnlyFile file_;
  BlockRoom& room_;
  long position_ = 0;
  // Blocks stay where they were put: a TagLib::ByteVector that moves is
  // copied, and its copy allocated.
  std::vector<Block> blocks_;
  unsigned long long useCount_ = 0;
};

}  // namespace rbtk
