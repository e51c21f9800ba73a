#include "file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "test_folder.h"

namespace rbtk {
namespace {

TEST(FileSystem, KindsOfPaths) {
  testing::TestFolder folder;
  folder.Write("file.txt", "x");
  EXPECT_TRUE(FileExists(folder / "file.txt"));
  EXPECT_FALSE(FolderExists(folder / "file.txt"));
  EXPECT_TRUE(FolderExists(folder.Path()));
  EXPECT_FALSE(FileExists(folder.Path()));
  EXPECT_FALSE(FileExists(folder / "missing"));
  EXPECT_FALSE(FolderExists(folder / "missing"));
  EXPECT_FALSE(FileExists(""));
}

TEST(FileSystem, JapaneseNamesRoundTrip) {
  testing::TestFolder folder;
  ASSERT_TRUE(CurrentFileSystem().MakeFolder(folder / "表ソポ"));
  EXPECT_TRUE(FolderExists(folder / "表ソポ"));
  folder.Write("表ソポ\\歌詞.txt", "\x95\x5C");
  EXPECT_EQ(folder.Read("表ソポ\\歌詞.txt"), "\x95\x5C");
  // 表 ends in 5C: were it taken for "\", the file would sit elsewhere.
  EXPECT_FALSE(FolderExists(folder / "\x95"));
  folder.Write("ム.txt", "x");  // 83 80: 80 as a second byte
  EXPECT_EQ(folder.Read("ム.txt"), "x");
}

TEST(FileSystem, NamesWithoutAShiftJisCharacterFailClearly) {
  testing::TestFolder folder;
  std::vector<const char*> names = {"\x85\x92.txt", "a\x81"};
#ifndef _WIN32
  names.push_back("a\x80.txt");  // glibc's CP932 gives 80 no character; Windows gives it U+0080
#endif
  for (const char* name : names) {
    EXPECT_FALSE(CurrentFileSystem().Replace(folder / name, "x", Persistence::Written)) << name;
    EXPECT_FALSE(CurrentFileSystem().MakeFolder(folder / name)) << name;
    std::string bytes;
    EXPECT_FALSE(CurrentFileSystem().Read(folder / name, bytes)) << name;
  }
  EXPECT_EQ(folder.EntryCount(), 0u);
}

// Names are found as Windows finds them, outside a run and inside one, where
// the file system remembers what it found (RememberedNames): a file of the
// source disc whatever its letter case, and an existing output file of
// another letter case is the one replaced.
TEST(FileSystem, LetterCaseDoesNotMatterForExistingNames) {
  for (bool remembering : {false, true}) {
    SCOPED_TRACE(remembering ? "remembering" : "not remembering");
    testing::TestFolder folder;
    ASSERT_TRUE(CurrentFileSystem().MakeFolder(folder / "Lyrics"));
    folder.Write("Lyrics\\Song01.TXT", "words");
    std::optional<RememberedNames> remembered;
    if (remembering) remembered.emplace();

    EXPECT_TRUE(FileExists(folder / "LYRICS\\SONG01.txt"));
    EXPECT_EQ(folder.Read("lyrics\\song01.txt"), "words");

    // An existing file of another letter case is replaced, not joined by a second.
    folder.Write("LYRICS\\song01.txt", "new words");
    // A new name below a folder written in another case lands in that folder,
    // and is found again in a third.
    folder.Write("LYRICS\\New.txt", "n");
    folder.Write("lyrics\\NEW.TXT", "n2");
    ASSERT_TRUE(CurrentFileSystem().MakeFolder(folder / "lyrics\\Disc"));
    folder.Write("LYRICS\\DISC\\a.txt", "a");
    EXPECT_FALSE(CurrentFileSystem().MakeFolder(folder / "Lyrics\\disc"));

    remembered.reset();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Native())) {
      names.push_back(entry.path().lexically_relative(folder.Native()).generic_string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Lyrics", "Lyrics/Disc", "Lyrics/Disc/a.txt", "Lyrics/New.txt",
                                               "Lyrics/Song01.TXT"}));
    EXPECT_EQ(folder.Read("Lyrics\\Song01.TXT"), "new words");
    EXPECT_EQ(folder.Read("Lyrics\\New.txt"), "n2");
  }
}

#ifndef _WIN32
// Only a file system that tells letter cases apart holds two spellings of a
// name, which only another program can make: the one written is the one meant.
TEST(FileSystem, OfTwoSpellingsTheOneWrittenIsMeant) {
  for (bool remembering : {false, true}) {
    SCOPED_TRACE(remembering ? "remembering" : "not remembering");
    testing::TestFolder folder;
    std::filesystem::create_directory(folder.Native("Lyrics"));
    std::ofstream(folder.Native("Lyrics/two.txt"), std::ios::binary) << "lower";
    std::ofstream(folder.Native("Lyrics/TWO.TXT"), std::ios::binary) << "upper";
    std::optional<RememberedNames> remembered;
    if (remembering) remembered.emplace();
    EXPECT_EQ(folder.Read("LYRICS\\two.txt"), "lower");
    EXPECT_EQ(folder.Read("lyrics\\TWO.TXT"), "upper");
  }
}
#endif

// Messages name a path as the platform's users write it. 表 = 95 5C: its
// second byte is no separator.
TEST(FileSystem, ShownPathIsWrittenAsOnThePlatform) {
#ifdef _WIN32
  const char* shown = "sub\\表\\none.dat";
#else
  const char* shown = "sub/表/none.dat";
#endif
  EXPECT_EQ(ShownPath("sub\\表\\none.dat"), shown);
}

// ReadIfPresent answers as Read and then Kind do, however the platform
// finds the file.
TEST(FileSystem, ReadIfPresentIsReadThenKind) {
  testing::TestFolder folder;
  ASSERT_TRUE(CurrentFileSystem().MakeFolder(folder / "Lyrics"));
  folder.Write("Lyrics\\Song01.TXT", "words");
  folder.Write("empty.txt", "");
  struct Case {
    std::string path;
    bool present;  // the answer
    std::string bytes;
  };
  const Case cases[] = {
      {folder / "Lyrics\\Song01.TXT", true, "words"},
      {folder / "lyrics\\SONG01.txt", true, "words"},
      {folder / "empty.txt", true, ""},
      {folder / "Lyrics\\new.txt", true, ""},
      {folder / "LYRICS\\new.txt", true, ""},
      {folder / "missing\\new.txt", true, ""},
      {folder / "Lyrics", false, ""},
      {folder / "a\x81", true, ""},  // no such name can exist
      {"", true, ""},
  };
  for (const Case& c : cases) {
    std::string bytes = "left over";
    EXPECT_EQ(CurrentFileSystem().ReadIfPresent(c.path, bytes), c.present) << c.path;
    if (c.present) {
      EXPECT_EQ(bytes, c.bytes) << c.path;
    }
    std::string read;
    bool readable = CurrentFileSystem().Read(c.path, read);
    EXPECT_EQ(readable || CurrentFileSystem().Kind(c.path) == PathKind::Missing, c.present) << c.path;
  }
}

// Every way of writing: content forced to disk, and content that is not (on POSIX an unnamed file that takes the name only when it is
// free).
TEST(FileSystem, ReplaceWritesWholeFilesKeepsModesAndRefusesReadOnlyOnes) {
  namespace fs = std::filesystem;
  for (Persistence persistence : {Persistence::Written, Persistence::Forced}) {
    SCOPED_TRACE(static_cast<int>(persistence));
    testing::TestFolder folder;
    ASSERT_TRUE(CurrentFileSystem().Replace(folder / "a.ini", "old content that is longer", persistence));
    ASSERT_TRUE(CurrentFileSystem().Replace(folder / "A.INI", "new", persistence));
    EXPECT_EQ(folder.Read("a.ini"), "new");
    EXPECT_EQ(folder.EntryCount(), 1u) << "a temporary file was left behind";
    std::string content = "new";
#ifndef _WIN32
    // Windows has no modes beyond read-only.
    fs::permissions(folder.Native("a.ini"), fs::perms::owner_read | fs::perms::owner_write);
    content = "mode kept";
    ASSERT_TRUE(CurrentFileSystem().Replace(folder / "a.ini", content, persistence));
    EXPECT_EQ(fs::status(folder.Native("a.ini")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
#endif

    fs::permissions(folder.Native("a.ini"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(CurrentFileSystem().Replace(folder / "a.ini", "refused", persistence));
    EXPECT_EQ(folder.Read("a.ini"), content);
    EXPECT_EQ(folder.EntryCount(), 1u);

    ASSERT_TRUE(CurrentFileSystem().MakeFolder(folder / "sub"));
    EXPECT_FALSE(CurrentFileSystem().Replace(folder / "sub", "x", persistence));
    EXPECT_EQ(CurrentFileSystem().Kind(folder / "sub"), PathKind::Folder);
    EXPECT_FALSE(CurrentFileSystem().MakeFolder(folder / "sub"));
    EXPECT_FALSE(CurrentFileSystem().MakeFolder(folder / "missing\\sub"));
    EXPECT_EQ(folder.EntryCount(), 2u);
  }
}

// The user's own files are reached by their exact native names, also those
// that Shift-JIS cannot write, and never by another letter case.
TEST(FileSystem, NativePathsReachNamesOutsideShiftJis) {
  namespace fs = std::filesystem;
  testing::TestFolder folder;
  NativePath native;
  ASSERT_TRUE(CurrentFileSystem().NativePathOf(folder.Path(), native));
  EXPECT_TRUE(fs::equivalent(native, folder.Native()));
  // "Café ♡" and NFD "が" (か and the combining mark).
  const NativePath name = fs::u8path("Caf\xC3\xA9 \xE2\x99\xA1 \xE3\x81\x8B\xE3\x82\x99.lrc");
  ASSERT_TRUE(CurrentFileSystem().ReplaceAt(native / name, "words", Persistence::Written));
  ASSERT_TRUE(CurrentFileSystem().ReplaceAt(native / name, "new", Persistence::Written));
  EXPECT_EQ(folder.EntryCount(), 1u);
  EXPECT_TRUE(fs::is_regular_file(folder.Native() / name));
  std::string bytes = "left over";
  EXPECT_TRUE(CurrentFileSystem().ReadIfPresentAt(native / name, bytes));
  EXPECT_EQ(bytes, "new");
  EXPECT_TRUE(CurrentFileSystem().ReadIfPresentAt(native / "missing.lrc", bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(CurrentFileSystem().ReadIfPresentAt(native, bytes)) << "a folder is not an absent file";
  ASSERT_TRUE(CurrentFileSystem().ReplaceAt(native / "Song.lrc", "x", Persistence::Written));
  ASSERT_TRUE(CurrentFileSystem().ReplaceAt(native / "SONG.lrc", "y", Persistence::Written));
#ifndef _WIN32
  // Windows itself finds names in any letter case.
  EXPECT_EQ(folder.EntryCount(), 3u) << "a native name was found in another letter case";
#endif
  EXPECT_FALSE(CurrentFileSystem().ReplaceAt(native, "x", Persistence::Written));
  EXPECT_FALSE(CurrentFileSystem().ReplaceAt(NativePath(), "x", Persistence::Written));
}

// A stamp tells a file that was written since, even at the same size.
TEST(FileSystem, StampsTellChangedFiles) {
  testing::TestFolder folder;
  NativePath native;
  ASSERT_TRUE(CurrentFileSystem().NativePathOf(folder.Path(), native));
  const NativePath song = native / "song.flac";
  ASSERT_TRUE(CurrentFileSystem().ReplaceAt(song, "old audio", Persistence::Forced));
  FileStamp before;
  FileStamp again;
  ASSERT_TRUE(CurrentFileSystem().StampAt(song, before));
  ASSERT_TRUE(CurrentFileSystem().StampAt(song, again));
  EXPECT_EQ(before.size, 9);
  EXPECT_EQ(again, before);
  // File systems keep times to the system clock's tick, a few milliseconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(CurrentFileSystem().ReplaceAt(song, "new audio", Persistence::Forced));
  FileStamp after;
  ASSERT_TRUE(CurrentFileSystem().StampAt(song, after));
  EXPECT_EQ(after.size, 9);
  EXPECT_NE(after, before);
  FileStamp none;
  EXPECT_FALSE(CurrentFileSystem().StampAt(native / "missing.flac", none));
  EXPECT_FALSE(CurrentFileSystem().StampAt(native, none)) << "a folder has no stamp";
}

}  // namespace
}  // namespace rbtk
