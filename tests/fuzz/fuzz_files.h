// The files of one fuzzing process: an in-memory file system, installed for
// the whole process at the first call, so that an execution costs the
// engine's work and not the disk's.
#pragma once

#include <string>
#include <string_view>

#include "memory_file_system.h"

namespace rbtk::fuzz {

// The file system, installed.
testing::MemoryFileSystem& FuzzFiles();
// The files of one input: none when it starts, and emptied again (files and
// log) when it ends, so that an input frees all it allocated; libFuzzer runs
// any input that does not once more to look for a leak.
class InputFiles {
 public:
  InputFiles() { Empty(); }
  ~InputFiles() { Empty(); }
  InputFiles(const InputFiles&) = delete;
  InputFiles& operator=(const InputFiles&) = delete;

 private:
  static void Empty();
};

// Writes `bytes` to an engine path, as another program would; aborts when
// refused, since every later check would then be meaningless.
void WriteFile(const std::string& path, std::string_view bytes);
// The bytes of the file at `path`; empty when there is none.
std::string ReadFile(const std::string& path);

// Stops the process as a finding: libFuzzer saves the input that did it.
[[noreturn]] void Finding(const std::string& what);

}  // namespace rbtk::fuzz
