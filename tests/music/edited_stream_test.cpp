// The stream through which the tag library changes an audio file, against a
// plain string changed the same way: random writes, inserts, removals and
// cuts over a file, each read back whole and in pieces, and the region that
// it reports changed.
#include "edited_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "memory_file_system.h"

namespace rbtk {
namespace {

using testing::StringReader;

std::string Whole(EditedStream& stream) {
  std::string bytes;
  EXPECT_TRUE(stream.Read(0, static_cast<std::size_t>(stream.Size()) + 10, bytes));
  return bytes;
}

TEST(EditedStream, ChangesAsAStringChangesAndTellsTheRegion) {
  std::mt19937 random(20261218);
  auto below = [&random](std::size_t n) { return n == 0 ? std::size_t{0} : std::size_t{random() % n}; };
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::string original(below(200), '\0');
    for (char& ch : original) ch = static_cast<char>('a' + below(26));
    StringReader file(original);
    EditedStream stream("song.flac", file);
    std::string model = original;
    const int operations = 1 + static_cast<int>(below(12));
    for (int i = 0; i < operations; ++i) {
      const std::size_t at = below(model.size() + 8);  // past the end too, for writes
      const std::string bytes(below(20), static_cast<char>('A' + i));
      switch (below(4)) {
        case 0:  // a write at a position, as TagLib seeks and writes
          stream.seek(static_cast<long>(at));
          stream.writeBlock(TagLib::ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size())));
          if (at > model.size()) model.resize(at, '\0');
          model.replace(at, std::min(bytes.size(), model.size() - at), bytes);
          break;
        case 1: {  // an insert in place of some bytes
          const std::size_t start = std::min(at, model.size());
          const std::size_t replaced = std::min(below(10), model.size() - start);
          stream.insert(TagLib::ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size())), start, replaced);
          model.replace(start, replaced, bytes);
          break;
        }
        case 2: {
          const std::size_t start = std::min(at, model.size());
          const std::size_t removed = std::min(below(10), model.size() - start);
          stream.removeBlock(start, removed);
          model.erase(start, removed);
          break;
        }
        default:
          stream.truncate(static_cast<long>(at));
          model.resize(at, '\0');
      }
      ASSERT_EQ(stream.Size(), static_cast<long long>(model.size()));
    }
    EXPECT_EQ(Whole(stream), model);
    // Read by TagLib in pieces of every length from a random position.
    const std::size_t from = below(model.size() + 1);
    stream.seek(static_cast<long>(from));
    std::string pieces;
    for (unsigned long length = 1; pieces.size() < model.size() - from; ++length) {
      const TagLib::ByteVector piece = stream.readBlock(length);
      ASSERT_FALSE(piece.isEmpty());
      pieces.append(piece.data(), piece.size());
    }
    EXPECT_EQ(pieces, model.substr(from));

    const std::optional<EditedStream::Region> region = stream.ChangedRegion(1000);
    if (model.size() != original.size()) {
      EXPECT_FALSE(region);
      continue;
    }
    // A file of the same size may still have bytes moved, which the stream
    // must not take for a region; where it gives one, outside it the bytes
    // are the file's own and inside the old ones are the file's.
    if (!region) continue;
    std::string rebuilt = original;
    rebuilt.replace(static_cast<std::size_t>(region->offset), region->before.size(), region->after);
    EXPECT_EQ(rebuilt, model);
    EXPECT_EQ(original.substr(static_cast<std::size_t>(region->offset), region->before.size()), region->before);
  }
}

// The region is the smallest one: bytes written again as they were are no
// change, and one changed byte is a region of one byte.
TEST(EditedStream, TheRegionLeavesOutBytesWrittenAsTheyWere) {
  StringReader file("fLaC-header-tag-padding-sound");
  EditedStream stream("song.flac", file);
  stream.insert(TagLib::ByteVector("header-TAG-padding", 18), 5, 18);
  const std::optional<EditedStream::Region> region = stream.ChangedRegion(100);
  ASSERT_TRUE(region);
  EXPECT_EQ(region->offset, 12);
  EXPECT_EQ(region->before, "tag");
  EXPECT_EQ(region->after, "TAG");
  EXPECT_FALSE(stream.ChangedRegion(2)) << "a region larger than asked for";
}

}  // namespace
}  // namespace rbtk
