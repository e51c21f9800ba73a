#include "text_lines.h"

#include <gtest/gtest.h>

#include "engine_error.h"
#include "test_folder.h"

namespace rbtk {
namespace {

struct SplitCase {
  std::string bytes;
  TextLines expected;
};

TEST(TextLines, SplitsAtEveryKindOfLineEnd) {
  const SplitCase cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\rb\rc\nd\re\r\n\nf", {"a", "b", "c", "d", "e", "", "f"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\r\r\n", {"a", ""}},
      {"a\r", {"a"}},
      {"\n\r", {"", ""}},
      {std::string("ab\0cd\r\nef", 9), {"ab"}},
      {std::string("\0ab", 3), {}},
  };
  for (const SplitCase& c : cases) {
    TextLines lines = SplitTextLines(c.bytes);
    EXPECT_EQ(lines, c.expected) << c.bytes;
    // Room for exactly the lines: a data file is held once, not twice over.
    EXPECT_EQ(lines.capacity(), lines.size()) << c.bytes;
  }
}

TEST(TextLines, RoundTripThroughAFile) {
  testing::TestFolder folder;
  WriteTextLines(folder / "歌詞.txt", {"一行目", "", "三行目"});
  EXPECT_EQ(folder.Read("歌詞.txt"), "一行目\r\n\r\n三行目\r\n");
  EXPECT_EQ(ReadTextLines(folder / "歌詞.txt"), (TextLines{"一行目", "", "三行目"}));
}

TEST(TextLines, UnreadableFileNamesTheFile) {
  testing::TestFolder folder;
  try {
    ReadTextLines(folder / "missing.txt");
    FAIL() << "no error";
  } catch (const EngineError& error) {
    EXPECT_EQ(std::string(error.what()), "「" + (folder / "missing.txt") + "」を読み込めません");
  }
}

}  // namespace
}  // namespace rbtk
