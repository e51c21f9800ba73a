// Lyrics written into the tags of real audio files, read back by readers
// that no one here wrote (FFmpeg and mutagen, through audio_fingerprint): the
// sound, every other tag and every picture are as they were, the tag's
// version and encoding are the file's own, and a file that is not to be
// written stays byte for byte as it was.
#include "lyrics_tag.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "audio_fingerprint.h"
#include "in_place_write.h"
#include "memory_file_system.h"
#include "music_library.h"
#include "test_folder.h"

namespace rbtk {
namespace {

namespace fs = std::filesystem;
using testing::Fault;
using testing::InTestMusicLibrary;
using testing::JsonList;
using testing::MemoryFileSystem;
using testing::TestFolder;

// An LRC text as the writer makes it, in UTF-8, with this program's name.
const std::string kLyrics =
    u8"[ti:潮風のうた]\n[re:るびてか 1.0]\n[00:01.50]波の音が\n[03:03.25]\"聞こえる\"\n[03:05.00]\n";
const std::string kSynchronised = u8R"([[1500, "波の音が"], [183250, "\"聞こえる\""], [185000, ""]])";
const std::string kHandMade = u8"[00:01.00]手書きの歌詞\n";

// The library's file as its fingerprint, where `picture` gives it the
// library's cover first.
std::map<std::string, std::string> Fingerprint(const fs::path& file, bool picture = false) {
  return testing::AudioFingerprint(file,
                                   picture ? InTestMusicLibrary(u8"星野みなと/はじまりの海/cover.jpg") : fs::path());
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

FileStamp StampOf(const fs::path& file) {
  FileStamp stamp;
  EXPECT_TRUE(CurrentFileSystem().StampAt(file, stamp)) << file;
  return stamp;
}

// A copy of the library's file `relative`, under its own name.
fs::path CopyOf(const TestFolder& folder, const char* relative) {
  const fs::path source = InTestMusicLibrary(relative);
  const fs::path copy = folder.Native() / source.filename();
  fs::copy_file(source, copy);
  return copy;
}

struct AudioCase {
  const char* file;  // in the test library
  const char* encoding;
};

constexpr AudioCase kAudioFiles[] = {
    {u8"MP3/はじまりの海/星野みなと - はじまりの海 - 01 - 潮風のうた.mp3", "[3]"},  // ID3v2.4: UTF-8
    {u8"Café ♡/夜明けの街角 🌅/01 - 街角♡ラプソディ.mp3", "[1]"},                    // ID3v2.3: UTF-16
    {u8"星野みなと/はじまりの海/01 - 潮風のうた.flac", "[]"},
    {u8"星野みなと/夜明けの街角/1-01 街角_ラプソディ.m4a", "[]"},
    {u8"Opus/はじまりの海/01 - 街角＊ラプソディ.opus", "[]"},
    {u8"未整理/夜明けの街角/02 表と裏 ＜ソロ＞.ogg", "[]"},  // no tags at all
};

TEST(LyricsTag, WritesTheLyricsAndNothingElse) {
  for (const AudioCase& audio : kAudioFiles) {
    SCOPED_TRACE(audio.file);
    const TestFolder folder;
    const fs::path file = CopyOf(folder, audio.file);
    const std::map<std::string, std::string> before = Fingerprint(file, true);
    FileStamp stamp = StampOf(file);
    ASSERT_EQ(WriteLyricsTag(file, kLyrics, {}, stamp), LyricsTagOutcome::Written);
    EXPECT_EQ(stamp, StampOf(file));
    const std::map<std::string, std::string> after = Fingerprint(file);
    for (const char* kept : {"audio", "info", "others"}) EXPECT_EQ(after.at(kept), before.at(kept)) << kept;
    EXPECT_EQ(after.at("lyrics"), JsonList(kLyrics));
    EXPECT_EQ(after.at("ffprobe"), JsonList(kLyrics));
    EXPECT_EQ(after.at("encoding"), audio.encoding);
    EXPECT_EQ(after.at("synced"), "[]");
    EXPECT_EQ(folder.EntryCount(), 1u) << "a temporary file was left behind";

    // Written again, the same lyrics leave the file as it is.
    const std::string written = Bytes(file);
    EXPECT_EQ(WriteLyricsTag(file, kLyrics, {}, stamp), LyricsTagOutcome::AlreadyThere);
    EXPECT_EQ(Bytes(file), written);
  }
}

// In MP3 files a synchronised copy as well, where asked: and it goes again
// with the text it came with.
TEST(LyricsTag, SynchronisedLyricsInMp3Files) {
  for (const AudioCase& audio : {kAudioFiles[0], kAudioFiles[1]}) {
    SCOPED_TRACE(audio.file);
    const TestFolder folder;
    const fs::path file = CopyOf(folder, audio.file);
    const std::map<std::string, std::string> before = Fingerprint(file);
    FileStamp stamp = StampOf(file);
    LyricsTagOptions options;
    options.synchronised = true;
    ASSERT_EQ(WriteLyricsTag(file, kLyrics, options, stamp), LyricsTagOutcome::Written);
    std::map<std::string, std::string> after = Fingerprint(file);
    EXPECT_EQ(after.at("synced"), kSynchronised);
    EXPECT_EQ(after.at("lyrics"), JsonList(kLyrics));
    EXPECT_EQ(after.at("audio"), before.at("audio"));

    ASSERT_EQ(WriteLyricsTag(file, kLyrics, {}, stamp), LyricsTagOutcome::Written);
    after = Fingerprint(file);
    EXPECT_EQ(after.at("synced"), "[]");
    EXPECT_EQ(after.at("lyrics"), JsonList(kLyrics));
    EXPECT_EQ(after.at("others"), before.at("others"));
  }
}

// Lyrics that another program wrote stay, unless the user asks otherwise.
TEST(LyricsTag, OthersLyricsAreKeptUnlessReplaced) {
  for (const AudioCase& audio : {kAudioFiles[0], kAudioFiles[2], kAudioFiles[3]}) {
    SCOPED_TRACE(audio.file);
    const TestFolder folder;
    const fs::path file = CopyOf(folder, audio.file);
    FileStamp stamp = StampOf(file);
    LyricsTagOptions replace;
    replace.replaceOthers = true;
    ASSERT_EQ(WriteLyricsTag(file, kHandMade, replace, stamp), LyricsTagOutcome::Written);
    const std::string handMade = Bytes(file);
    EXPECT_EQ(WriteLyricsTag(file, kLyrics, {}, stamp), LyricsTagOutcome::OthersKept);
    EXPECT_EQ(Bytes(file), handMade);
    EXPECT_EQ(WriteLyricsTag(file, kLyrics, replace, stamp), LyricsTagOutcome::Written);
    EXPECT_EQ(Fingerprint(file).at("lyrics"), JsonList(kLyrics));
  }
}

// Each file that is not to be written is left byte for byte as it was.
TEST(LyricsTag, WhatIsNotWrittenStaysAsItWas) {
  const TestFolder folder;
  const fs::path changed = CopyOf(folder, kAudioFiles[2].file);
  FileStamp changedStamp = StampOf(changed);
  std::ofstream(changed, std::ios::binary | std::ios::app) << "more";
  const fs::path readOnly = CopyOf(folder, kAudioFiles[0].file);
  fs::permissions(readOnly, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const fs::path wave = folder.Native("song.wav");
  std::ofstream(wave, std::ios::binary) << "RIFF";
  const fs::path text = CopyOf(folder, u8"壊れたファイル/not audio.mp3");
  const fs::path gone = folder.Native("gone.flac");

  struct Case {
    const char* what;
    fs::path file;
    FileStamp stamp;
    LyricsTagOutcome outcome;
  };
  const Case cases[] = {
      {"changed since it was looked at", changed, changedStamp, LyricsTagOutcome::Changed},
      {"removed since", gone, changedStamp, LyricsTagOutcome::Changed},
      {"read-only", readOnly, StampOf(readOnly), LyricsTagOutcome::NotWritten},
      {"a format without lyrics here", wave, StampOf(wave), LyricsTagOutcome::NotSupported},
      {"not audio", text, StampOf(text), LyricsTagOutcome::NotReadable},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const std::string bytes = Bytes(test.file);
    FileStamp stamp = test.stamp;
    EXPECT_EQ(WriteLyricsTag(test.file, kLyrics, {}, stamp), test.outcome);
    EXPECT_EQ(Bytes(test.file), bytes);
  }
  EXPECT_EQ(folder.EntryCount(), 4u) << "a temporary file was left behind";
}

// Every operation of a write fails once, in each way that it can: the file
// is then exactly as it was, or exactly as the write without a fault left
// it, and the outcome says which; or, where an in-place write failed
// midway and could not be put back at once, the next scan of its folder
// puts it back. In memory, for every format, by the route it takes.
TEST(LyricsTag, EveryFailureLeavesTheFileAsItWasOrAsIntended) {
  constexpr char kFile[] = "music\\song";
  for (const AudioCase& audio : kAudioFiles) {
    SCOPED_TRACE(audio.file);
    const std::string extension = fs::path(audio.file).extension().string();
    const std::string path = kFile + extension;
    const std::string original = Bytes(InTestMusicLibrary(audio.file));
    MemoryFileSystem memory;
    const FileSystemOverride override(memory);
    NativePath native;
    ASSERT_TRUE(memory.NativePathOf(path, native));
    // The write of `lyrics` into a file of `start` with every operation
    // failed once by `fault`, the n-th (from 1) of them; none with n 0.
    auto write = [&](const std::string& start, const std::string& lyrics, std::size_t n, Fault fault) {
      memory.Clear();
      EXPECT_TRUE(memory.Write(path, start));
      FileStamp stamp;
      EXPECT_TRUE(memory.StampAt(native, stamp));
      memory.ClearLog();
      if (n > 0) memory.FailOperation(n, fault);
      return WriteLyricsTag(native, lyrics, {}, stamp);
    };
    // The next scan of the folder, as it mends what a write left.
    auto mend = [&] {
      std::vector<NativePath> entries;
      for (const auto& [file, bytes] : memory.Files()) {
        NativePath entry;
        EXPECT_TRUE(memory.NativePathOf(file, entry));
        entries.push_back(entry);
      }
      return MendInterruptedWrites(entries);
    };
    // The library's file, which has room for the lyrics in FLAC's padding
    // and MP4's alone; then the file with the lyrics, in whose tag other
    // lyrics as long fit (in an Ogg file, in the same pages).
    ASSERT_EQ(write(original, kLyrics, 0, Fault::Unreadable), LyricsTagOutcome::Written);
    const std::string withLyrics = memory.Files().at(path);
    std::string otherLyrics = kLyrics;
    otherLyrics.replace(otherLyrics.find(u8"波"), std::string(u8"波").size(), u8"風");
    const struct {
      const char* what;
      const std::string& start;
      const std::string& lyrics;
      bool inPlace;
    } routes[] = {
        {"into the library's file", original, kLyrics, extension == ".m4a" || extension == ".flac"},
        {"other lyrics into the file with lyrics", withLyrics, otherLyrics, true},
    };
    for (const auto& route : routes) {
      SCOPED_TRACE(route.what);
      ASSERT_EQ(write(route.start, route.lyrics, 0, Fault::Unreadable), LyricsTagOutcome::Written);
      const std::string intended = memory.Files().at(path);
      const std::vector<testing::LoggedOperation> operations = memory.log();
      EXPECT_EQ(std::any_of(operations.begin(), operations.end(),
                            [](const auto& logged) { return logged.operation == testing::Operation::Overwrite; }),
                route.inPlace);
      for (std::size_t n = 1; n <= operations.size(); ++n) {
        for (Fault fault : FaultsOf(operations[n - 1])) {
          SCOPED_TRACE(std::to_string(n) + " fails by " + std::to_string(static_cast<int>(fault)));
          const LyricsTagOutcome outcome = write(route.start, route.lyrics, n, fault);
          EXPECT_TRUE(mend().empty());
          const std::map<std::string, std::string> files = memory.Files();
          ASSERT_EQ(files.size(), 1u) << "a record or copy was left behind";
          EXPECT_EQ(files.begin()->second, outcome == LyricsTagOutcome::Written ? intended : route.start);
          if (outcome != LyricsTagOutcome::Written) {
            EXPECT_TRUE(outcome == LyricsTagOutcome::Changed || outcome == LyricsTagOutcome::NotReadable ||
                        outcome == LyricsTagOutcome::NotWritten || outcome == LyricsTagOutcome::InUse)
                << static_cast<int>(outcome);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace rbtk
