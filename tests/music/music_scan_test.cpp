// The scan of a music library of real audio files: what it finds, what it
// reports and passes over, its progress, and what it reads.
#include "music_scan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bytes_read.h"
#include "early_scan.h"
#include "ffmpeg_output.h"
#include "music_library.h"
#include "test_folder.h"

namespace rbtk {
namespace {

namespace fs = std::filesystem;
using testing::BytesRead;
using testing::ShellQuoted;
using testing::InTestMusicLibrary;
using testing::TestFolder;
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
// reads as the user nobody instead (the effective user ID of the whole
// process, and of the threads that the scan starts), so that a file or
// folder without permission is refused as it is for every other user. The
// real user ID stays root's, which takes it back.
class ReadingAsUser {
 public:
  ReadingAsUser() : root_(geteuid() == 0) {
    if (root_) {
      EXPECT_EQ(seteuid(65534), 0);
    }
  }
  ~ReadingAsUser() {
    if (root_) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }
  ReadingAsUser(const ReadingAsUser&) = delete;
  ReadingAsUser& operator=(const ReadingAsUser&) = delete;

 private:
  bool root_;
};

MusicLibrary ScanAsUser(const NativePath& folder, ScanProgress& progress, bool& finished) {
  MusicLibrary library;
  ReadingAsUser user;
  finished = ScanMusicFolder(folder, progress, library);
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
     u8"街角*ラプソディ", 1, 1, "5A3C0E13"},
    {u8"星野みなと/夜明けの街角/1-02 表と裏 _ソロ_.m4a", u8"夜明けの街角", u8"星野みなと＆ゆかいな仲間",
     u8"表と裏 <ソロ>", 1, 2, "5A3C0E13"},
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

// The whole library scanned once for the tests that only look at the result.
class MusicScan : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CountingProgress progress;
    library_ = ScanAsUser(TestMusicLibrary(), progress, finished_);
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
    // 62 s of sound, with the encoders' padding.
    EXPECT_GE(file.milliseconds, 61900);
    EXPECT_LE(file.milliseconds, 62200);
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

// Every file with an audio extension, read or not, and no folder.
TEST_F(MusicScan, ReportsProgressAfterEachFileLookedAt) {
  std::vector<NativePath> expected;
  for (const ExpectedFile& file : kLibraryFiles) expected.push_back(InTestMusicLibrary(file.path));
  for (const ExpectedUnread& file : kLibraryUnread) {
    if (file.reason != UnreadReason::FolderUnread && InTestMusicLibrary(file.path).has_extension()) {
      expected.push_back(InTestMusicLibrary(file.path));
    }
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(progressed_, expected);
}

TEST_F(MusicScan, StopsWhenProgressSaysSo) {
  for (std::size_t stopAfter : {std::size_t{1}, std::size_t{5}, progressed_.size()}) {
    CountingProgress progress(stopAfter);
    bool finished = true;
    const MusicLibrary library = ScanAsUser(TestMusicLibrary(), progress, finished);
    EXPECT_FALSE(finished) << stopAfter;
    EXPECT_EQ(progress.paths.size(), stopAfter);
    // The first five files are all audio files.
    EXPECT_EQ(library.files.size(), std::min(stopAfter, std::size(kLibraryFiles))) << stopAfter;
  }
}

// Begun before the discs are listed, on its own thread: the same library.
// Its progress reaches the one who takes it from then on, in order, up to
// the last file; one never taken is stopped and waited for.
TEST_F(MusicScan, AnEarlyScanGivesTheSameLibraryToWhoeverTakesIt) {
  class OrderedProgress : public ScanProgress {
   public:
    bool Scanned(std::size_t filesSoFar, const NativePath&) override {
      EXPECT_GT(filesSoFar, last);
      last = filesSoFar;
      return true;
    }
    std::size_t last = 0;
  };
  OrderedProgress progress;
  MusicLibrary library;
  {
    ReadingAsUser user;
    EarlyScan scan(TestMusicLibrary());
    EarlyScan abandoned(TestMusicLibrary());
    EXPECT_TRUE(scan.Take(progress, library));
  }
  EXPECT_EQ(library.folder, library_.folder);
  ASSERT_EQ(library.files.size(), library_.files.size());
  for (std::size_t i = 0; i < library.files.size(); ++i) {
    EXPECT_EQ(library.files[i].path, library_.files[i].path);
    EXPECT_EQ(library.files[i].title, library_.files[i].title);
  }
  EXPECT_EQ(library.unread.size(), library_.unread.size());
  // Unless the scan was done before it was taken.
  if (progress.last != 0) {
    EXPECT_EQ(progress.last, progressed_.size());
  }
}

TEST(MusicScanFolder, ReportsAFolderThatCannotBeListed) {
  const TestFolder folder;
  const NativePath missing = folder.Native("missing");
  CountingProgress progress;
  MusicLibrary library;
  EXPECT_TRUE(ScanMusicFolder(missing, progress, library));
  EXPECT_TRUE(library.files.empty());
  ASSERT_EQ(library.unread.size(), 1u);
  EXPECT_EQ(library.unread[0].path, missing);
  EXPECT_EQ(library.unread[0].reason, UnreadReason::FolderUnread);
}

void FFmpeg(const std::string& arguments) {
  ASSERT_EQ(std::system(("ffmpeg -nostdin -v error -y " + arguments).c_str()), 0) << arguments;
}

// Found under the names of the links, as the user sees them.
TEST(MusicScanFolder, FollowsLinksToFilesAndFolders) {
  const TestFolder folder;
  fs::create_directories(folder.Native("elsewhere/album"));
  FFmpeg("-f lavfi -i sine=d=1 -metadata title=Linked " +
         ShellQuoted(folder.Native("elsewhere/album/01.flac").string()));
  fs::create_directories(folder.Native("music"));
  fs::create_directory_symlink("../elsewhere/album", folder.Native("music/linked album"));
  fs::create_symlink("../elsewhere/album/01.flac", folder.Native("music/linked.flac"));

  CountingProgress progress;
  MusicLibrary library;
  EXPECT_TRUE(ScanMusicFolder(folder.Native("music"), progress, library));
  ASSERT_EQ(library.files.size(), 2u);
  EXPECT_EQ(library.files[0].path, folder.Native("music/linked album/01.flac"));
  EXPECT_EQ(library.files[1].path, folder.Native("music/linked.flac"));
  for (const AudioFile& file : library.files) EXPECT_EQ(file.title, "Linked");
  EXPECT_TRUE(library.unread.empty());
}

// Writes `path`: at least 10 MiB of noise as FFmpeg encodes it with
// `encoding`, `seconds` encoded and repeated as often as needed. (Repeated
// FLAC keeps the length of one piece in its header: it takes one piece.)
void MakeLongAudioFile(const fs::path& path, const std::string& encoding, int seconds) {
  const fs::path piece = path.parent_path() / ("piece" + path.extension().string());
  FFmpeg("-f lavfi -i anoisesrc=r=44100:d=" + std::to_string(seconds) + " -ac 2 " + encoding + " " +
         ShellQuoted(piece.string()));
  const std::uintmax_t repeats = ((10u << 20) - 1) / fs::file_size(piece);
  FFmpeg("-stream_loop " + std::to_string(repeats) + " -i " + ShellQuoted(piece.string()) + " -c copy " +
         ShellQuoted(path.string()));
  fs::remove(piece);
}

// Only tags and headers are read, never the sound: of a file of 10 MiB, less
// than twice what a reader of tags needs at most, 64 KiB at each end. (An Ogg
// file's last page is found by reading back from its end.)
TEST(MusicScanReading, ReadsOnlyTagsAndHeaders) {
  const struct {
    const char* extension;
    const char* encoding;
    int seconds;
  } kFormats[] = {
      {".flac", "-c:a flac", 80},
      {".mp3", "-c:a libmp3lame -b:a 320k", 5},
      {".m4a", "-c:a aac -b:a 256k", 5},
      {".ogg", "-c:a libvorbis -q:a 10", 5},
      {".opus", "-c:a libopus -b:a 510k", 5},
      {".wav", "-c:a pcm_s16le", 5},
  };
  const TestFolder folder;
  for (const auto& format : kFormats) {
    SCOPED_TRACE(format.extension);
    const fs::path music = folder.Native(format.extension + 1);
    fs::create_directory(music);
    MakeLongAudioFile(music / (std::string("long") + format.extension), format.encoding, format.seconds);

    CountingProgress progress;
    MusicLibrary library;
    const long long before = BytesRead();
    ScanMusicFolder(music, progress, library);
    const long long read = BytesRead() - before;
    ASSERT_EQ(library.files.size(), 1u);
    EXPECT_GT(library.files[0].milliseconds, 50000);
    EXPECT_LT(read, 2 * 2 * 64 * 1024);
    std::printf("%s of %ju bytes: %lld bytes read\n", format.extension,
                fs::file_size(library.files[0].path), read);
  }
}

}  // namespace
}  // namespace rbtk
