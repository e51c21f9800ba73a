// The working folder of one fuzzing process: made under the system's
// temporary folder at the first call, removed when the process ends normally
// (a crashing input leaves it for inspection).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rbtk::fuzz {

// The folder, native form.
const std::filesystem::path& FuzzFolder();

// The engine path ("\" separated) of a native path made of ASCII names.
std::string EnginePath(const std::filesystem::path& native);

// Writes `bytes` to a native path, as another program would; aborts when
// refused, since every later check would then be meaningless.
void WriteNative(const std::filesystem::path& path, std::string_view bytes);
std::string ReadNative(const std::filesystem::path& path);

// Stops the process as a finding: libFuzzer saves the input that did it.
[[noreturn]] void Finding(const std::string& what);

}  // namespace rbtk::fuzz
