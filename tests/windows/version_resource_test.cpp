// The executable's version resource, read back through Windows' own
// version functions: the fixed part and the string table agree with the build.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Asks for the size first, then fills a buffer of just that size. A size of 0, as for an
// executable without a version resource, fails the test here and leaves the block empty.
std::vector<BYTE> OwnVersionInfo() {
  wchar_t executable[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, executable, MAX_PATH);
  EXPECT_GT(length, 0u);
  DWORD handle = 0;
  std::vector<BYTE> block(GetFileVersionInfoSizeW(executable, &handle));
  EXPECT_FALSE(block.empty());
  EXPECT_TRUE(GetFileVersionInfoW(executable, 0, static_cast<DWORD>(block.size()), block.data()));
  return block;
}

// VerQueryValueW hands back a pointer into the block, so the text is copied out. A missing entry
// becomes a visible marker in the failed comparison instead of a null pointer.
std::wstring StringEntry(std::vector<BYTE>& block, const wchar_t* query) {
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), query, &value, &length)) return L"(missing)";
  return static_cast<const wchar_t*>(value);
}

TEST(VersionResource, FixedPartAndStringTableGiveTheProgramVersion) {
  std::vector<BYTE> block = OwnVersionInfo();
  // The table's name is language and code page in hexadecimal: 0411 is Japanese and 03A4 is 932.
  EXPECT_EQ(StringEntry(block, L"\\StringFileInfo\\041103A4\\FileVersion"), L"1.0.6.73");
  EXPECT_EQ(StringEntry(block, L"\\StringFileInfo\\041103A4\\ProductVersion"), L"1.0.6.73");

  void* value = nullptr;
  UINT length = 0;
  // The root query yields the fixed part; the assertion stops the test before a null pointer could
  // be read.
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  // MAKELONG takes the low word first, so (0, 1) is 1.0 and (73, 6) below is 6.73.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(73, 6));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(73, 6));
}

}  // namespace
