// The tag reader's stream reads what TagLib's own FileStream reads, seek for
// seek, and reads each block of the file from the file once.
#include "cached_file_stream.h"

#include <gtest/gtest.h>
#include <taglib/tfilestream.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bytes_read.h"
#include "test_folder.h"

namespace rbtk {
namespace {

using testing::BytesRead;
using testing::TestFolder;
using Position = TagLib::IOStream::Position;

constexpr long kBlock = CachedFileStream::kBlockSize;
// More blocks than are kept, the last one short.
constexpr long kFileSize = (CachedFileStream::kBlocksKept + 3) * kBlock + 123;

// Bytes that differ from block to block and within each, and from `seed`
// to seed.
std::string Pattern(long size, int seed = 0) {
  std::string bytes(static_cast<std::size_t>(size), '\0');
  for (long i = 0; i < size; ++i) {
    bytes[static_cast<std::size_t>(i)] = static_cast<char>((i * 7 + i / 251 + seed) & 0xFF);
  }
  return bytes;
}

std::string WriteFile(const TestFolder& folder, const std::string& bytes, const std::string& name = "audio.bin") {
  const std::string path = folder.Native(name).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

struct Step {
  const char* what;
  long offset;
  Position from;
  unsigned long length;  // then read
};

constexpr Step kSteps[] = {
    {"within the first block", 10, Position::Beginning, 100},
    {"on from there", 0, Position::Current, 50},
    {"across a block's end", kBlock - 10, Position::Beginning, 30},
    {"several blocks at once", 3 * kBlock + 5, Position::Beginning, 3 * kBlock},
    {"back into a block read before", 2, Position::Beginning, 8},
    {"the last bytes, from the end", -40, Position::End, 40},
    {"more than is left", -20, Position::End, 100},
    {"at the end", 0, Position::End, 10},
    {"past the end", 50, Position::End, 10},
    {"before the start: refused, the position stays", -5, Position::Beginning, 10},
    {"backwards from where it is", -kBlock, Position::Current, 16},
    {"every block, the first ones again after", 0, Position::Beginning, static_cast<unsigned long>(kFileSize)},
    {"the first block once more", 100, Position::Beginning, 1000},
    {"nothing", 7, Position::Beginning, 0},
};

// A second file's stream takes the room of the first one's blocks, while
// what the first one read still shares some of them: that stays as it was.
TEST(CachedFileStream, ReadsWhatTagLibsFileStreamReads) {
  const TestFolder folder;
  const std::string paths[] = {WriteFile(folder, Pattern(kFileSize)),
                               WriteFile(folder, Pattern(kFileSize, 1), "other.bin")};
  BlockRoom room;
  std::vector<std::pair<TagLib::ByteVector, TagLib::ByteVector>> readFirst;  // and what it must hold
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    TagLib::FileStream file(path.c_str(), true);
    CachedFileStream cached(path.c_str(), room);
    ASSERT_TRUE(cached.isOpen());
    EXPECT_TRUE(cached.readOnly());
    EXPECT_EQ(cached.length(), kFileSize);
    for (const Step& step : kSteps) {
      SCOPED_TRACE(step.what);
      file.seek(step.offset, step.from);
      cached.seek(step.offset, step.from);
      EXPECT_EQ(cached.tell(), file.tell());
      const TagLib::ByteVector read = cached.readBlock(step.length);
      const TagLib::ByteVector expected = file.readBlock(step.length);
      EXPECT_EQ(read, expected);
      EXPECT_EQ(cached.tell(), file.tell());
      if (path == paths[0]) readFirst.emplace_back(read, expected);
    }
  }
  for (const auto& [read, expected] : readFirst) EXPECT_EQ(read, expected) << "changed by the second stream";
}

TEST(CachedFileStream, ReadsEachBlockOnce) {
  const TestFolder folder;
  const std::string path = WriteFile(folder, Pattern(4 * kBlock));
  BlockRoom room;
  CachedFileStream cached(path.c_str(), room);
  const long long before = BytesRead();
  for (int round = 0; round < 100; ++round) {
    cached.seek(kBlock - 100);
    cached.readBlock(200);
    cached.seek(-300, Position::End);
    cached.readBlock(300);
  }
  // Three blocks, and what the first look at the count read.
  const long long read = BytesRead() - before;
  EXPECT_GE(read, 3 * kBlock);
  EXPECT_LT(read, 4 * kBlock);
}

TEST(CachedFileStream, AMissingFileIsNotOpen) {
  const TestFolder folder;
  const std::string path = folder.Native("missing.mp3").string();
  BlockRoom room;
  CachedFileStream cached(path.c_str(), room);
  EXPECT_FALSE(cached.isOpen());
}

}  // namespace
}  // namespace rbtk
