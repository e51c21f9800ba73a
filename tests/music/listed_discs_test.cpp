// The discs and tracks of a data file, read by a run as the generation reads
// them: the sample collection, and made-up data files for the conversions.
#include "listed_discs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "silent_host.h"

namespace rbtk {
namespace {

// The engine's form of an ASCII native path: "\" between its components.
std::string EnginePath(std::string native) {
  for (char& ch : native) {
    if (ch == '/') ch = '\\';
  }
  return native;
}

class ListDiscsTest : public ::testing::Test {
 protected:
  ListDiscsTest() {
    settings.PathPenorat = EnginePath(RBTK_SAMPLES "/penorat");
    std::mt19937_64 random(std::random_device{}());
    do {
      folder_ = std::filesystem::temp_directory_path() / ("rbtk-music-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(folder_));
  }
  ~ListDiscsTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // A data file of the sample collection's edition rules and then `discs`.
  std::string DataFile(const std::string& discs) const {
    const std::filesystem::path path = folder_ / "rbtk.dat";
    std::ofstream(path, std::ios::binary) << "[rbtk]\r\npenoratVer1=初版,LYRICS\\INDEX.TXT,line,5\r\nKeys=X\r\n"
                                          << discs;
    return EnginePath(path.string());
  }

  GenerationSettings settings;
  SilentHost host;
  bool abortRequested = false;

 private:
  std::filesystem::path folder_;
};

TEST_F(ListDiscsTest, TheSampleCollectionsDiscsAndTracks) {
  std::vector<ListedDisc> discs(1);  // appended to, never replaced
  ASSERT_TRUE(ListDiscs(EnginePath(RBTK_SAMPLES "/rbtk_sample.dat"), settings, host, abortRequested, discs));
  ASSERT_EQ(discs.size(), 3u);
  EXPECT_TRUE(discs[0].tracks.empty());

  const ListedDisc& first = discs[1];
  EXPECT_EQ(first.disc.key, "HM01");
  EXPECT_EQ(first.disc.title, "はじまりの海");  // Shift-JIS, as the data file has it
  EXPECT_EQ(first.title, u8"はじまりの海");
  EXPECT_EQ(first.disc.cdwordsId, "5A3C0E12");
  ASSERT_EQ(first.tracks.size(), 3u);
  EXPECT_EQ(first.tracks[0].track.number, "01");
  EXPECT_EQ(first.tracks[0].number, 1);
  EXPECT_EQ(first.tracks[0].title, u8"潮風のうた");
  EXPECT_TRUE(first.tracks[0].hasCues);
  EXPECT_EQ(first.tracks[1].title, u8"Instrumental");
  EXPECT_FALSE(first.tracks[1].hasCues);  // no lyrics
  EXPECT_EQ(first.tracks[2].number, 3);
  EXPECT_EQ(first.tracks[2].title, u8"What's \"Blue\"? / Part 1");
  EXPECT_TRUE(first.tracks[2].hasCues);

  const ListedDisc& second = discs[2];
  EXPECT_EQ(second.title, u8"夜明けの街角");
  EXPECT_EQ(second.disc.artist, "星野みなと＆ゆかいな仲間");
  ASSERT_EQ(second.tracks.size(), 2u);
  EXPECT_EQ(second.tracks[1].track.title, "表と裏 <ソロ>");
  EXPECT_EQ(second.tracks[1].title, u8"表と裏 <ソロ>");
  EXPECT_EQ(second.tracks[1].number, 2);
}

TEST_F(ListDiscsTest, TitlesAreUtf8UpToACharacterWithoutOneNumbersOnlyDigits) {
  std::vector<ListedDisc> discs;
  // A0 is a byte of code page 932 that stands for no character.
  const std::string data = DataFile(
      "[X01]\r\nDiskTitle=海\xA0の歌\r\n"
      "[X01\\ 007 ]\r\n07=Title,街角\xA0ラプソディ\r\n"
      "[X01\\A1]\r\nA1=Title,B面\r\n"
      "[X01\\-2]\r\n-2=Title,マイナス\r\n"
      "[X01\\99999999999]\r\n99=Title,大きな数\r\n\r\n");
  ASSERT_TRUE(ListDiscs(data, settings, host, abortRequested, discs));
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_EQ(discs[0].title, u8"海");
  ASSERT_EQ(discs[0].tracks.size(), 4u);
  EXPECT_EQ(discs[0].tracks[0].track.number, "007");
  EXPECT_EQ(discs[0].tracks[0].number, 7);
  EXPECT_EQ(discs[0].tracks[0].title, u8"街角");
  EXPECT_EQ(discs[0].tracks[1].number, 0);
  EXPECT_EQ(discs[0].tracks[1].title, u8"B面");
  EXPECT_EQ(discs[0].tracks[2].number, 0);
  EXPECT_EQ(discs[0].tracks[3].number, 0);
  for (const ListedTrack& track : discs[0].tracks) EXPECT_FALSE(track.hasCues);
}

}  // namespace
}  // namespace rbtk
