// The engine's code page 932 table against Windows' own conversion,
// MultiByteToWideChar(932), under any system code page: every single byte
// and every pair of a lead byte and any byte.
#include <windows.h>

#include <gtest/gtest.h>

#include "cp932_unicode.h"
#include "sjis_text.h"

namespace rbtk {
namespace {

// Windows' UTF-8 for `bytes`, false when it finds no character there.
bool WindowsUtf8(const std::string& bytes, std::string& utf8) {
  wchar_t wide[4];
  int units = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), wide, 4);
  if (units != 1) return false;
  char narrow[8];
  int length = WideCharToMultiByte(CP_UTF8, 0, wide, 1, narrow, 8, nullptr, nullptr);
  utf8.assign(narrow, static_cast<std::size_t>(length));
  return true;
}

TEST(Cp932AgainstWindows, EveryCodeConvertsAsWindowsConvertsIt) {
  int converted = 0;
  auto expectAsWindows = [&converted](const std::string& bytes) {
    std::string ours;
    std::string reference;
    bool oursConverts = AppendUtf8FromCp932(bytes, ours);
    EXPECT_EQ(oursConverts, WindowsUtf8(bytes, reference))
        << std::hex << static_cast<int>(static_cast<unsigned char>(bytes[0])) << " "
        << static_cast<int>(static_cast<unsigned char>(bytes.back()));
    if (oursConverts) {
      EXPECT_EQ(ours, reference);
      ++converted;
    }
  };
  for (int first = 0; first < 256; ++first) {
    auto lead = static_cast<char>(first);
    if (!IsLeadByte(static_cast<unsigned char>(first))) {
      expectAsWindows(std::string(1, lead));
      continue;
    }
    for (int second = 0; second < 256; ++second) expectAsWindows({lead, static_cast<char>(second)});
  }
  EXPECT_EQ(converted, 192 + 7724 + 1880);
}

}  // namespace
}  // namespace rbtk
