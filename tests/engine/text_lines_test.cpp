/*
 * Checks how bytes are cut into lines, how lines are written to a file and read back unchanged,
 * and which message an unreadable file gives.
 */
#include "text_lines.h"

#include <gtest/gtest.h>

#include "engine_error.h"
#include "file_system.h"
#include "test_folder.h"

namespace rbtk {
namespace {

struct SplitCase {
  std::string bytes;
  TextLines expected;
};

// The copy is finished within the caller's full expression, so a temporary such as the result of
// ReadTextFile can be passed.
TextLines Copied(const SplitText& text) { return {text.Lines().begin(), text.Lines().end()}; }

TEST(TextLines, SplitsAtEveryKindOfLineEnd) {
  // CR LF is one line end but LF CR is two, so "\n\r" gives two empty lines. An end after the last
  // line opens no further one: "a\r" gives one line. Text stops at the first NUL; the explicit
  // lengths 9 and 3 are needed to get the bytes from the NUL on into the string at all.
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
    SplitText text(c.bytes);
    EXPECT_EQ(Copied(text), c.expected) << c.bytes;
    EXPECT_EQ(text.Lines().size(), c.expected.size()) << c.bytes;
  }
  // A text short enough to live inside a string object: the views must
  // still point into it once the object has moved.
  SplitText first("ab\ncd");
  SplitText moved(std::move(first));
  EXPECT_EQ(Copied(moved), (TextLines{"ab", "cd"}));
}

TEST(TextLines, RoundTripThroughAFile) {
  testing::TestFolder folder;
  const TextLines lines{"一行目", "", "三行目"};
  WriteTextLines(folder / "歌詞.txt", lines);
  // The last line gets a line end too, and the empty line in the middle is a bare one, which is
  // what lets it survive the way back.
  EXPECT_EQ(folder.Read("歌詞.txt"), "一行目\r\n\r\n三行目\r\n");
  EXPECT_EQ(Copied(ReadTextFile(folder / "歌詞.txt")), lines);
  WriteTextLines(folder / "歌詞.txt", lines, LineEnd::LF);
  EXPECT_EQ(folder.Read("歌詞.txt"), "一行目\n\n三行目\n");
  EXPECT_EQ(Copied(ReadTextFile(folder / "歌詞.txt")), lines);
}

TEST(TextLines, UnreadableFileNamesTheFile) {
  testing::TestFolder folder;
  // Caught by hand because the message itself is compared; FAIL covers a read that throws nothing.
  try {
    ReadTextFile(folder / "missing.txt");
    FAIL() << "no error";
  } catch (const EngineError& error) {
    EXPECT_EQ(std::string(error.what()), "「" + ShownPath(folder / "missing.txt") + "」を読み込めません");
  }
}

}  // namespace
}  // namespace rbtk
