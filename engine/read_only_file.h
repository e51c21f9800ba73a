// A file of the user's, opened by its exact native path for reading only,
// with reads at any offset: no read moves a position that another read
// depends on, and none is buffered. The platform's FileReader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "file_system.h"

namespace rbtk {

class ReadOnlyFile final : public FileReader {
 public:
  // Not open where the file cannot be opened for reading.
  explicit ReadOnlyFile(const NativePath& path);
  ~ReadOnlyFile() override;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool IsOpen() const { return handle_ != kClosed; }
  // The file's size when it was opened.
  long long Size() const override { return size_; }
  // Reads up to `length` bytes from `offset` into `buffer` and returns how
  // many came: fewer at the file's end, none where the read failed.
  std::size_t ReadAt(long long offset, char* buffer, std::size_t length) override;

 private:
  // A file descriptor on POSIX, a HANDLE on Windows; both are -1 when closed.
  static constexpr std::intptr_t kClosed = -1;
  std::intptr_t handle_ = kClosed;
  long long size_ = 0;
};

}  // namespace rbtk
