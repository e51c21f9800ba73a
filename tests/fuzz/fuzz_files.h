// The files of one fuzzing process: an in-memory file system, installed for
// the whole process at the first call, so that an execution costs the
// engine's work and not the disk's.
#pragma once

#include <string>
#include <string_view>

#include "memory_file_system.h"

namespace rbtk::fuzz {

// The file system, installed. It keeps no log: no fuzz target fails an
// operation by its number.
testing::MemoryFileSystem& FuzzFiles();
// The files of one input. Besides the folder `shared` under the root (when
// given), which a target writes once for the whole process and every input
// must leave as it found it, there are none when it starts, and none again
// when it ends, so that an input frees all it allocated; libFuzzer runs any
// input that does not once more to look for a leak.
class InputFiles {
 public:
  explicit InputFiles(std::string_view shared = {}) : shared_(shared) { FuzzFiles().Clear(shared_); }
  ~InputFiles() { FuzzFiles().Clear(shared_); }
  InputFiles(const InputFiles&) = delete;
  InputFiles& operator=(const InputFiles&) = delete;

 private:
  std::string_view shared_;
};

// Writes `bytes` to an engine path, as another program would; aborts when
// refused, since every later check would then be meaningless.
void WriteFile(const std::string& path, std::string_view bytes);
// The bytes of the file at `path`; empty when there is none.
std::string ReadFile(const std::string& path);

// Stops the process as a finding: libFuzzer saves the input that did it.
[[noreturn]] void Finding(const std::string& what);

}  // namespace rbtk::fuzz
