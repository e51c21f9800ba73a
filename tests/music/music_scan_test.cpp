// The scan of a music library of real audio files: what it finds, what it
// reports and passes over, its progress, and what it reads.
#include "music_scan.h"

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "music_library.h"

namespace rbtk {
namespace {

namespace fs = std::filesystem;
using testing::InTestMusicLibrary;
using testing::TestMusicLibrary;

class CountingProgress : public ScanProgress {
 public:
  explicit CountingProgress(std::size_t stopAfter = 0) : stopAfter_(stopAfter) {}
  bool Scanned(std::size_t filesSoFar, const NativePath& path) override {
    EXPECT_EQ(filesSoFar, paths.size() + 1) << path;
    paths.push_back(path);
    return paths.size() != stopAfter_;
  }
  std::vector<NativePath> paths;

 private:
  std::size_t stopAfter_;
};

// Root reads every file whatever its permissions say. Under root the scan
// reads as the user nobody instead (the file system's user ID of this thread
// alone), so that a file or folder without permission is refused as it is
// for every other user.
class ReadingAsUser {
 public:
  ReadingAsUser() : root_(geteuid() == 0) {
    if (root_) setfsuid(65534);
  }
  ~ReadingAsUser() {
    if (root_) setfsuid(0);
  }
  ReadingAsUser(const ReadingAsUser&) = delete;
  ReadingAsUser& operator=(const ReadingAsUser&) = delete;

 private:
  bool root_;
};

MusicLibrary ScanAsUser(const NativePath& folder, ScanProgress& progress, bool* finished = nullptr) {
  MusicLibrary library;
  ReadingAsUser user;
  const bool result = ScanMusicFolder(folder, progress, library);
  if (finished) *finished = result;
  return library;
}

struct ExpectedFile {
  const char* path;  // in the library
  const char* album;
  const char* albumArtist;
  const char* title;
  int discNumber;
  int trackNumber;
  const char* discId;
};

// Every audio file of the library, in the order of their paths.
const ExpectedFile kLibraryFiles[] = {
    {u8"Café ♡/夜明けの街角 🌅/01 - 街角♡ラプソディ.mp3", u8"夜明けの街角", u8"星野みなと＆ゆかいな仲間",
     u8"街角*ラプソディ", 1, 1, ""},
    {u8"Café ♡/夜明けの街角 🌅/02 - 表と裏 (ソロ) 🎤.mp3", u8"夜明けの街角", u8"星野みなと＆ゆかいな仲間",
     u8"表と裏 <ソロ>", 1, 2, ""},
    {u8"MP3/はじまりの海/星野みなと - はじまりの海 - 01 - 潮風のうた.mp3", u8"はじまりの海", u8"星野みなと",
     u8"潮風のうた", 1, 1, "5A3C0E12"},
    {u8"MP3/はじまりの海/星野みなと - はじまりの海 - 02 - Instrumental.MP3", u8"はじまりの海", u8"星野みなと",
     "Instrumental", 1, 2, "5A3C0E12"},
    {u8"MP3/はじまりの海/星野みなと - はじまりの海 - 03 - What's Blue - Part 1.mp3", u8"はじまりの海",
     u8"星野みなと", "What's \"Blue\"? / Part 1", 1, 3, "5A3C0E12"},
    {u8"Opus/はじまりの海/01 - 街角＊ラプソディ.opus", u8"はじまりの海", u8"星野みなと＆ゆかいな仲間",
     u8"街角*ラプソディ", 1, 1, "5A3C0E13"},
    {u8"Opus/はじまりの海/02 - 表と裏 ＜ソロ＞.opus", u8"はじまりの海", u8"星野みなと＆ゆかいな仲間",
     u8"表と裏 <ソロ>", 1, 2, "5A3C0E13"},
    {u8"その他/ゆかいな仲間 - がらくた箱/01 - か\u3099らくた.ogg", u8"がらくた箱", u8"ゆかいな仲間",
     u8"がらくた", 1, 1, ""},
    {u8"その他/ゆかいな仲間 - がらくた箱/02 - 潮風のうた.ogg", u8"がらくた箱", u8"ゆかいな仲間",
     u8"潮風のうた", 1, 2, ""},
    {u8"星野みなと/はじまりの海/01 - 潮風のうた.flac", u8"はじまりの海", u8"星野みなと", u8"潮風のうた", 1, 1,
     "5A3C0E12"},
    {u8"星野みなと/はじまりの海/02 - Instrumental.flac", u8"はじまりの海", u8"星野みなと", "Instrumental", 1, 2,
     "5A3C0E12"},
    {u8"星野みなと/はじまりの海/03 - What's 'Blue' - Part 1.flac", u8"はじまりの海", u8"星野みなと",
     "What's \"Blue\"? / Part 1", 1, 3, "5A3C0E12"},
    {u8"星野みなと/夜明けの街角/1-01 街角_ラプソディ.m4a", u8"夜明けの街角", u8"星野みなと＆ゆかいな仲間",
     u8"街角*ラプソディ", 1, 1, ""},
    {u8"星野みなと/夜明けの街角/1-02 表と裏 _ソロ_.m4a", u8"夜明けの街角", u8"星野みなと＆ゆかいな仲間",
     u8"表と裏 <ソロ>", 1, 2, ""},
    {u8"未整理/夜明けの街角/01 街角＊ラフ\u309Aソテ\u3099ィ.ogg", "", "", "", 0, 0, ""},
    {u8"未整理/夜明けの街角/02 表と裏 ＜ソロ＞.ogg", "", "", "", 0, 0, ""},
};

struct ExpectedUnread {
  const char* path;
  UnreadReason reason;
};

const ExpectedUnread kLibraryUnread[] = {
    {u8"壊れたファイル/cut short.flac", UnreadReason::NotAudio},
    {u8"壊れたファイル/empty.m4a", UnreadReason::NotAudio},
    {u8"壊れたファイル/gone.flac", UnreadReason::Unreadable},
    {u8"壊れたファイル/loop.mp3", UnreadReason::LinkLoops},
    {u8"壊れたファイル/no permission.ogg", UnreadReason::Unreadable},
    {u8"壊れたファイル/not audio.mp3", UnreadReason::NotAudio},
    {u8"壊れたファイル/上へ", UnreadReason::LinkLoops},
    {u8"壊れたファイル/閉じたフォルダ", UnreadReason::FolderUnread},
};

// The files with an audio extension: those read and those passed over, but
// not the folders.
constexpr std::size_t kAudioExtensionFiles = std::size(kLibraryFiles) + 6;

// The whole library scanned once for the tests that only look at the result.
class MusicScan : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CountingProgress progress;
    library_ = ScanAsUser(TestMusicLibrary(), progress, &finished_);
    progressed_ = progress.paths;
  }
  inline static MusicLibrary library_;
  inline static std::vector<NativePath> progressed_;
  inline static bool finished_ = false;
};

TEST_F(MusicScan, FindsEveryAudioFileWithItsTags) {
  EXPECT_TRUE(finished_);
  EXPECT_EQ(library_.folder, TestMusicLibrary());
  ASSERT_EQ(library_.files.size(), std::size(kLibraryFiles));
  for (std::size_t i = 0; i < std::size(kLibraryFiles); ++i) {
    const ExpectedFile& expected = kLibraryFiles[i];
    const AudioFile& file = library_.files[i];
    SCOPED_TRACE(expected.path);
    EXPECT_EQ(file.path.native(), InTestMusicLibrary(expected.path).native());
    EXPECT_EQ(file.album, expected.album);
    EXPECT_EQ(file.albumArtist, expected.albumArtist);
    EXPECT_EQ(file.title, expected.title);
    EXPECT_EQ(file.discNumber, expected.discNumber);
    EXPECT_EQ(file.trackNumber, expected.trackNumber);
    EXPECT_EQ(file.discId, expected.discId);
    // One second of sound, with the encoders' padding.
    EXPECT_GE(file.milliseconds, 900);
    EXPECT_LE(file.milliseconds, 1200);
  }
}

// Also: nothing but these (the folder x.mp3 is walked, a link to a folder
// walked already is passed over) and each once (the loop is not followed).
TEST_F(MusicScan, ReportsEveryFileThatCannotBeReadAndGoesOn) {
  std::vector<std::pair<NativePath, UnreadReason>> unread, expected;
  for (const UnreadFile& file : library_.unread) unread.emplace_back(file.path, file.reason);
  for (const ExpectedUnread& file : kLibraryUnread) expected.emplace_back(InTestMusicLibrary(file.path), file.reason);
  EXPECT_EQ(unread, expected);
}

TEST_F(MusicScan, ReportsProgressAfterEachFileWithAnAudioExtension) {
  ASSERT_EQ(progressed_.size(), kAudioExtensionFiles);
  EXPECT_EQ(progressed_.front(), InTestMusicLibrary(kLibraryFiles[0].path));
  EXPECT_EQ(progressed_.back(), InTestMusicLibrary(kLibraryFiles[std::size(kLibraryFiles) - 1].path));
}

TEST_F(MusicScan, StopsWhenProgressSaysSo) {
  for (std::size_t stopAfter : {std::size_t{1}, std::size_t{5}, kAudioExtensionFiles}) {
    CountingProgress progress(stopAfter);
    bool finished = true;
    const MusicLibrary library = ScanAsUser(TestMusicLibrary(), progress, &finished);
    EXPECT_FALSE(finished) << stopAfter;
    EXPECT_EQ(progress.paths.size(), stopAfter);
    // The first five files are all audio files.
    EXPECT_EQ(library.files.size(), std::min(stopAfter, std::size(kLibraryFiles))) << stopAfter;
  }
}

TEST(MusicScanFolder, ReportsAFolderThatCannotBeListed) {
  CountingProgress progress;
  bool finished = false;
  const NativePath missing = InTestMusicLibrary(u8"どこにもない");
  const MusicLibrary library = ScanAsUser(missing, progress, &finished);
  EXPECT_TRUE(finished);
  EXPECT_TRUE(library.files.empty());
  ASSERT_EQ(library.unread.size(), 1u);
  EXPECT_EQ(library.unread[0].path, missing);
  EXPECT_EQ(library.unread[0].reason, UnreadReason::FolderUnread);
}

}  // namespace
}  // namespace rbtk
