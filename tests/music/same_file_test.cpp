// A lyrics tag written into a real audio file leaves it the user's own
// file, by either route: its owner, group, mode, extended attributes and
// POSIX ACL as they were, a symbolic link still the link, and a file
// written in place still the same file, with its hard links. And what a
// run that stopped midway left in a folder, the next scan puts right.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "lyrics_tag.h"
#include "music_library.h"
#include "music_scan.h"
#include "test_folder.h"

namespace rbtk {
namespace {

namespace fs = std::filesystem;
using testing::InTestMusicLibrary;
using testing::TestFolder;

const std::string kLyrics = u8"[ti:潮風のうた]\n[re:るびてか 1.0]\n[00:01.50]波の音が\n[03:03.25]聞こえる\n";
const std::string kOtherLyrics = u8"[ti:潮風のうた]\n[re:るびてか 1.0]\n[00:01.50]風の音が\n[03:03.25]聞こえる\n";

constexpr const char* kFiles[] = {
    u8"MP3/はじまりの海/星野みなと - はじまりの海 - 01 - 潮風のうた.mp3",
    u8"星野みなと/はじまりの海/01 - 潮風のうた.flac",
    u8"星野みなと/夜明けの街角/1-01 街角_ラプソディ.m4a",
    u8"Opus/はじまりの海/01 - 街角＊ラプソディ.opus",
};

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct stat StatusOf(const fs::path& file, bool followLinks = true) {
  struct stat status {};
  EXPECT_EQ(followLinks ? stat(file.c_str(), &status) : lstat(file.c_str(), &status), 0) << file;
  return status;
}

// Every extended attribute of `file`, by name.
std::map<std::string, std::string> AttributesOf(const fs::path& file) {
  std::map<std::string, std::string> attributes;
  char names[4096];
  const ssize_t length = listxattr(file.c_str(), names, sizeof names);
  for (const char* name = names; length > 0 && name < names + length; name += std::strlen(name) + 1) {
    char value[4096];
    const ssize_t size = getxattr(file.c_str(), name, value, sizeof value);
    attributes[name] = std::string(value, static_cast<std::size_t>(std::max<ssize_t>(size, 0)));
  }
  return attributes;
}

// An access ACL in the kernel's form: the owner may read and write, user
// 65534 and the group may read, others nothing.
std::string ReadableByNobodyAcl() {
  std::string acl;
  auto add = [&acl](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) acl += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  add(2, 4);  // the version
  const std::uint32_t kNoId = 0xFFFFFFFF;
  const struct { std::uint16_t tag, permissions; std::uint32_t id; } entries[] = {
      {0x01, 6, kNoId}, {0x02, 4, 65534}, {0x04, 4, kNoId}, {0x10, 4, kNoId}, {0x20, 0, kNoId}};
  for (const auto& entry : entries) {
    add(entry.tag, 2);
    add(entry.permissions, 2);
    add(entry.id, 4);
  }
  return acl;
}

bool LeftSomethingBehind(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().u8string().find(".rbtk-") != std::string::npos) return true;
  }
  return false;
}

LyricsTagOutcome Write(const fs::path& file, const std::string& lyrics) {
  FileStamp stamp;
  EXPECT_TRUE(CurrentFileSystem().StampAt(file, stamp));
  return WriteLyricsTag(file, lyrics, {}, stamp);
}

// Each format by each route: a copy, where the library's file has no room
// for the lyrics (FLAC's and MP4's have: both write in place); in place,
// for other lyrics as long in the file that has them. The file is reached
// through a link in another folder.
TEST(SameFile, OwnerAttributesAndLinksStayByEitherRoute) {
  const bool root = geteuid() == 0;
  for (const char* relative : kFiles) {
    SCOPED_TRACE(relative);
    TestFolder folder;
    fs::create_directories(folder.Native("store"));
    fs::create_directories(folder.Native("library"));
    const fs::path file = folder.Native("store") / fs::u8path(relative).filename();
    fs::copy_file(InTestMusicLibrary(relative), file);
    const fs::path link = folder.Native("library") / file.filename();
    fs::create_symlink(file, link);
    const fs::path hardLink = folder.Native("store/hard link");
    fs::create_hard_link(file, hardLink);
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    if (root) {
      ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    }
    const std::string acl = ReadableByNobodyAcl();
    if (setxattr(file.c_str(), "user.rating", "5", 1, 0) != 0 ||
        setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
      ASSERT_EQ(errno, ENOTSUP) << std::strerror(errno);
      GTEST_SKIP() << "the test folder's file system keeps no extended attributes or ACLs";
    }
    const struct stat before = StatusOf(file);
    const std::map<std::string, std::string> attributes = AttributesOf(file);
    ASSERT_EQ(attributes.size(), 2u);

    const struct {
      const char* route;
      const std::string& lyrics;
      bool inPlace;
    } writes[] = {
        {"a copy", kLyrics, fs::path(relative).extension() == ".m4a" || fs::path(relative).extension() == ".flac"},
        {"in place", kOtherLyrics, true},
    };
    for (const auto& write : writes) {
      SCOPED_TRACE(write.route);
      const struct stat old = StatusOf(file);
      const std::string oldBytes = Bytes(file);
      ASSERT_EQ(Write(link, write.lyrics), LyricsTagOutcome::Written);
      EXPECT_TRUE(fs::is_symlink(link));
      EXPECT_EQ(fs::read_symlink(link), file);
      const struct stat now = StatusOf(file);
      EXPECT_EQ(now.st_ino == old.st_ino, write.inPlace);
      EXPECT_EQ(now.st_uid, before.st_uid);
      EXPECT_EQ(now.st_gid, before.st_gid);
      EXPECT_EQ(now.st_mode, before.st_mode);
      EXPECT_EQ(AttributesOf(file), attributes);
      EXPECT_NE(Bytes(file), oldBytes);
      // A hard link is the same file where it is written in place; a copy
      // takes only the name written.
      EXPECT_EQ(Bytes(hardLink), write.inPlace ? Bytes(file) : oldBytes);
      if (!write.inPlace) {
        fs::remove(hardLink);
        fs::create_hard_link(file, hardLink);
      }
      EXPECT_FALSE(LeftSomethingBehind(folder.Native("store")));
      EXPECT_FALSE(LeftSomethingBehind(folder.Native("library")));
    }
  }
}

class CountedScan : public ScanProgress {
 public:
  bool Scanned(std::size_t, const NativePath&) override { return true; }
};

// A record of an in-place write that a stopped run left is put back by the
// next scan, before the file is read, and a new copy left unnamed is gone;
// but a file that another program changed since keeps that change.
TEST(SameFile, TheNextScanPutsBackWhatARunLeftHalfWritten) {
  TestFolder folder;
  const fs::path file = folder.Native("song.flac");
  fs::copy_file(InTestMusicLibrary(kFiles[1]), file);
  ASSERT_EQ(Write(file, kLyrics), LyricsTagOutcome::Written);
  const std::string written = Bytes(file);
  // The run that stopped was to write 64 bytes of "n" at 480, where the
  // file has 16 bytes "o" and 48 zeros: 32 in one sector of the file, 32 in
  // the next.
  constexpr std::size_t kOffset = 480;
  const std::string old = std::string(16, 'o') + std::string(48, '\0');
  std::string before = written;
  before.replace(kOffset, 64, old);
  auto hash = [](const std::string& bytes) {
    std::uint64_t value = 0xcbf29ce484222325ULL;
    for (char byte : bytes) value = (value ^ static_cast<unsigned char>(byte)) * 0x100000001b3ULL;
    std::string out;
    for (int i = 0; i < 8; ++i) out += static_cast<char>(value >> (8 * i));
    return out;
  };
  const std::string header = "size " + std::to_string(written.size()) + "\noffset 480\nlength 64\n";
  const std::string hashes = hash(std::string(32, 'n')) + hash(std::string(32, 'n'));
  const struct {
    const char* what;
    std::string record;
  } records[] = {
      {"the zeros left out", "rbtk-undo 3\n" + header + "zeros-at 16\nzeros 48\n\n" + old.substr(0, 16) + hashes},
      {"an earlier release's, whole", "rbtk-undo 2\n" + header + "\n" + old + hashes},
  };
  const struct {
    const char* what;
    std::string region;  // as the file holds it at the next scan
    bool putBack;
  } cases[] = {
      {"stopped after the first sector", std::string(32, 'n') + old.substr(32), true},
      {"its sectors written out of order", old.substr(0, 32) + std::string(32, 'n'), true},
      {"written whole, the record not yet removed", std::string(64, 'n'), true},
      {"changed since by another program", std::string(60, 'n') + "edit", false},
      {"not even stopped in a sector by its write", std::string(40, 'n') + old.substr(40), false},
  };
  for (const auto& record : records) {
    for (const auto& test : cases) {
      SCOPED_TRACE(std::string(record.what) + ": " + test.what);
      std::string now = before;
      now.replace(kOffset, 64, test.region);
      std::ofstream(file, std::ios::binary | std::ios::trunc) << now;
      std::ofstream(folder.Native("song.flac.rbtk-undo"), std::ios::binary) << record.record;
      std::ofstream(folder.Native("song.flac.rbtk-Ab12Cd"), std::ios::binary) << now;
      // Not this program's: kept.
      std::ofstream(folder.Native("notes.rbtk-backup.txt"), std::ios::binary) << "mine";

      CountedScan progress;
      MusicLibrary library;
      ASSERT_TRUE(ScanMusicFolder(folder.Native(), progress, library));
      EXPECT_EQ(Bytes(file), test.putBack ? before : now);
      EXPECT_EQ(folder.EntryCount(), 2u) << "the record or the copy stayed";
      EXPECT_TRUE(fs::exists(folder.Native("notes.rbtk-backup.txt")));
    }
  }
  // A record damaged since, or not of this program's making, puts nothing
  // back, and is removed.
  const std::string damaged[] = {
      "rbtk-undo 3\n" + header + "zeros-at 16\nzeros 48\n\n" + old.substr(0, 16) + hashes.substr(0, 12),
      "rbtk-undo 3\nsize 999999999999999999\noffset 480\nlength 999999999999999\nzeros-at 0\n"
      "zeros 999999999999990\n\n0123456789" + hashes,
      "rbtk-undo 9\n" + header + "\n" + old + hashes,
  };
  for (const std::string& record : damaged) {
    SCOPED_TRACE(record.substr(0, 40));
    std::string now = before;
    now.replace(kOffset, 64, std::string(32, 'n') + old.substr(32));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << now;
    std::ofstream(folder.Native("song.flac.rbtk-undo"), std::ios::binary) << record;
    CountedScan progress;
    MusicLibrary library;
    ASSERT_TRUE(ScanMusicFolder(folder.Native(), progress, library));
    EXPECT_EQ(Bytes(file), now);
    EXPECT_FALSE(fs::exists(folder.Native("song.flac.rbtk-undo")));
  }
}

}  // namespace
}  // namespace rbtk
