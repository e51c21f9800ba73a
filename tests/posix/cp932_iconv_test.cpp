// The engine's code page 932 table against glibc's iconv "CP932", from which
// it was made: every single byte and every pair of a lead byte and any byte.
#include <gtest/gtest.h>

#include "cp932_unicode.h"
#include "platform/posix_text.h"
#include "sjis_text.h"

namespace rbtk {
namespace {

void ExpectAsIconv(const std::string& bytes, int& converted) {
  std::string ours;
  std::string reference;
  bool oursConverts = AppendUtf8FromCp932(bytes, ours);
  bool referenceConverts = Recode("UTF-8", "CP932", bytes, reference);
  EXPECT_EQ(oursConverts, referenceConverts) << std::hex << static_cast<int>(static_cast<unsigned char>(bytes[0]))
                                             << " " << static_cast<int>(static_cast<unsigned char>(bytes.back()));
  if (oursConverts && referenceConverts) {
    EXPECT_EQ(ours, reference);
    ++converted;
  }
}

TEST(Cp932AgainstIconv, EveryCodeConvertsAsGlibcConvertsIt) {
  int converted = 0;
  for (int first = 0; first < 256; ++first) {
    auto lead = static_cast<unsigned char>(first);
    // Windows gives 80 the character U+0080; glibc gives it none.
    if (first == 0x80) continue;
    if (!IsLeadByte(lead)) {
      ExpectAsIconv(std::string(1, static_cast<char>(lead)), converted);
      continue;
    }
    for (int second = 0; second < 256; ++second) {
      ExpectAsIconv({static_cast<char>(lead), static_cast<char>(second)}, converted);
    }
  }
  // 128 ASCII and 63 half-width katakana, 7,724 characters of JIS X 0208
  // with the NEC and IBM extensions, and 1,880 user-defined ones.
  EXPECT_EQ(converted, 191 + 7724 + 1880);
}

}  // namespace
}  // namespace rbtk
