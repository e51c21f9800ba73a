#include "cdwords_install.h"

#include <gtest/gtest.h>

namespace rbtk {
namespace {

// 表 = 95 5C, ソ = 83 5C: double-byte characters whose second byte is "\".
TEST(CDWordsInstall, ProposedOutputFolder) {
  struct Case {
    const char* installation;
    const char* proposed;
  };
  const Case cases[] = {
      // a folder, or anything that is not the settings file: the path itself
      {"", ""},
      {"C", "C"},
      {"C:\\Program Files\\CD-Words", "C:\\Program Files\\CD-Words"},
      {"C:\\CD-Words\\", "C:\\CD-Words\\"},
      {"C:\\CD-Words\\CDWords.ini\\", "C:\\CD-Words\\CDWords.ini\\"},
      {"C:\\CD-Words\\CDWords.in", "C:\\CD-Words\\CDWords.in"},
      {"C:\\CD-Words\\CDWords.ini2", "C:\\CD-Words\\CDWords.ini2"},
      {"C:\\CD-Words\\xCDWords.ini", "C:\\CD-Words\\xCDWords.ini"},
      {"C:\\CD-Words\\ CDWords.ini", "C:\\CD-Words\\ CDWords.ini"},
      {"C:\\CD-Words\\other.ini", "C:\\CD-Words\\other.ini"},
      {"C:\\表CDWords.ini", "C:\\表CDWords.ini"},  // the 5C of 表 separates nothing
      // the settings file: its folder
      {"C:\\Program Files\\CD-Words\\CDWords.ini", "C:\\Program Files\\CD-Words"},
      {"C:\\CD-Words\\cdwords.INI", "C:\\CD-Words"},
      {"C:\\CD-Words\\CDWords.ini. .", "C:\\CD-Words"},
      {"C:/CD-Words/CDWords.ini", "C:/CD-Words"},
      {"D:\\ソ\\CDWords.ini", "D:\\ソ"},
      {"D:\\表\\CDWords.ini", "D:\\表"},
      {"\\\\server\\share\\CDWords.ini", "\\\\server\\share"},
      {"sub\\CDWords.ini", "sub"},
      {"C:\\CDWords.ini", "C:\\"},
      {"\\CDWords.ini", "\\"},
      {"C:CDWords.ini", "C:"},
      {"CDWords.ini", "."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProposedCDWordsOutputFolder(c.installation), c.proposed) << c.installation;
  }
}

}  // namespace
}  // namespace rbtk
