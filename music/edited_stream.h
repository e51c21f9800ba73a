// An audio file as the tag reader changes it, without a byte of the file
// itself changed and without the file in memory: the file is only read, and
// what the tag reader writes, inserts and removes is kept as a list of
// pieces, each either a run of the file's own bytes or bytes written. So a
// change of a few kilobytes to a file of a gigabyte holds a few kilobytes,
// and the changed file can be read back, compared with the file as it is,
// and streamed into a new file piece by piece.
#pragma once

#include <taglib/tiostream.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "file_system.h"

namespace rbtk {

class EditedStream : public TagLib::IOStream {
 public:
  // `file` is read, never written, and must outlive this stream.
  EditedStream(const NativePath& path, FileReader& file);

  TagLib::FileName name() const override { return path_.c_str(); }
  bool isOpen() const override { return true; }
  bool readOnly() const override { return false; }

  TagLib::ByteVector readBlock(unsigned long length) override;
  void writeBlock(const TagLib::ByteVector& data) override;
  void insert(const TagLib::ByteVector& data, unsigned long start = 0, unsigned long replace = 0) override;
  void removeBlock(unsigned long start = 0, unsigned long length = 0) override;
  void seek(long offset, Position from = Beginning) override;
  long tell() const override { return static_cast<long>(position_); }
  long length() override;
  void truncate(long length) override;

  // The changed file's size.
  long long Size() const { return size_; }
  // Reads up to `length` bytes of the changed file from `offset` into
  // `bytes`; false where the file could not be read.
  bool Read(long long offset, std::size_t length, std::string& bytes);
  // Whether a read of the file itself has failed: the changed file is then
  // not what it seems.
  bool ReadFailed() const { return readFailed_; }

  // Where the changed file differs from the file as it is: one region, at
  // the same offset in both, of the same size, outside of which both hold
  // the same bytes. None where the sizes differ or some byte of the file
  // has moved.
  struct Region {
    long long offset = 0;
    std::string before;  // the file's own bytes there
    std::string after;   // the changed file's
  };
  // The smallest such region, where it is at most `largest` bytes; none
  // where there is none so small, or the file could not be read.
  std::optional<Region> ChangedRegion(std::size_t largest);

 private:
  struct Piece {
    long long start;   // in the changed file
    long long length;
    long long from;    // in the file itself, or in `written`
    std::shared_ptr<std::string> written;  // null for the file's own bytes
  };
  // The first piece that ends after `offset`: pieces_.size() where none does.
  std::size_t PieceAt(long long offset) const;
  // Makes `offset` the start of a piece (or the end of the last).
  void SplitAt(long long offset);
  // Puts `bytes` in place of the `removed` bytes at `offset`.
  void Replace(long long offset, long long removed, std::string_view bytes);

  NativePath path_;
  FileReader& file_;
  std::vector<Piece> pieces_;  // in order, each as long as it says, none empty
  long long size_;
  long long position_ = 0;
  bool readFailed_ = false;
};

}  // namespace rbtk
