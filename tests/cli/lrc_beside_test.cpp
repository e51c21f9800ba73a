// rbtk-generate with LRC files beside the user's audio files, over a copy of
// the test music library (tests/music/make_music_library says what it
// holds): the table that --check prints, the files that a run writes under
// each audio file's exact name, and the files it leaves alone; and what a
// full disk, a process ended in the middle or a read-only file leave of the
// audio files whose tags it writes, by either route: in place, or as a copy
// that replaces the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "audio_fingerprint.h"
#include "ffmpeg_output.h"
#include "music_library.h"
#include "test_folder.h"

namespace rbtk {
namespace {

namespace fs = std::filesystem;

const fs::path kSampleLRC = fs::path(RBTK_SAMPLE_OUTPUT) / "lrc";

std::string ReadNative(const fs::path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

struct Result {
  int status = -1;
  std::string out;  // UTF-8, as the terminal gets it
  std::string err;
};

// The audio files that serve each track of the sample collection with
// cues, and the LRC file of the collection that they get.
struct Served {
  const char* audio;  // in the library, UTF-8
  const char* lrc;    // in the collection's expected output
};

const Served kServed[] = {
    {u8"星野みなと/はじまりの海/03 - What's 'Blue' - Part 1.flac", u8"はじまりの海/03 What's ”Blue”？ ／ Part 1.lrc"},
    {u8"MP3/はじまりの海/星野みなと - はじまりの海 - 01 - 潮風のうた.mp3", u8"はじまりの海/01 潮風のうた.lrc"},
    {u8"MP3/はじまりの海/星野みなと - はじまりの海 - 03 - What's Blue - Part 1.mp3",
     u8"はじまりの海/03 What's ”Blue”？ ／ Part 1.lrc"},
    {u8"星野みなと/夜明けの街角/1-01 街角_ラプソディ.m4a", u8"夜明けの街角/01 街角＊ラプソディ.lrc"},
    {u8"星野みなと/夜明けの街角/1-02 表と裏 _ソロ_.m4a", u8"夜明けの街角/02 表と裏 ＜ソロ＞.lrc"},
    {u8"Café ♡/夜明けの街角 🌅/01 - 街角♡ラプソディ.mp3", u8"夜明けの街角/01 街角＊ラプソディ.lrc"},
    {u8"Café ♡/夜明けの街角 🌅/02 - 表と裏 (ソロ) 🎤.mp3", u8"夜明けの街角/02 表と裏 ＜ソロ＞.lrc"},
    {u8"Opus/はじまりの海/01 - 街角＊ラプソディ.opus", u8"夜明けの街角/01 街角＊ラプソディ.lrc"},
    {u8"Opus/はじまりの海/02 - 表と裏 ＜ソロ＞.opus", u8"夜明けの街角/02 表と裏 ＜ソロ＞.lrc"},
    {u8"未整理/夜明けの街角/01 街角＊ラ\u30D5\u309Aソ\u30C6\u3099ィ.ogg", u8"夜明けの街角/01 街角＊ラプソディ.lrc"},
    {u8"未整理/夜明けの街角/02 表と裏 ＜ソロ＞.ogg", u8"夜明けの街角/02 表と裏 ＜ソロ＞.lrc"},
};

// The hand-made LRC file of the library, beside HM01's first track.
const char kHandMade[] = u8"星野みなと/はじまりの海/01 - 潮風のうた.lrc";
// The audio file beside it, which gets the track's lyrics in its tag all the same.
const char kBesideHandMade[] = u8"星野みなと/はじまりの海/01 - 潮風のうた.flac";

// Every audio file that gets lyrics in its tag, relative to the library; the
// one beside the hand-made LRC file first.
std::vector<fs::path> TaggedAudioFiles() {
  std::vector<fs::path> files = {fs::u8path(kBesideHandMade)};
  for (const Served& served : kServed) files.push_back(fs::u8path(served.audio));
  return files;
}

// Files with their bytes, by their paths relative to a folder.
using FileBytes = std::map<fs::path, std::string>;

fs::path LRCOf(const fs::path& audio) { return fs::path(audio).replace_extension(".lrc"); }

// A FLAC file of the library that the tests of faults strip of its padding,
// so that its lyrics take the copy route.
constexpr char kTightFlac[] = u8"星野みなと/はじまりの海/03 - What's 'Blue' - Part 1.flac";

const std::vector<std::string> kWithTags = {"--source", "penorat", "--lrc-beside", "music", "--lrc-tags", "--quiet"};

// The files of `files` that this program made as new files of its own on
// their way to their names, or as records of what an in-place write changed.
std::vector<fs::path> OwnFiles(const FileBytes& files) {
  std::vector<fs::path> own;
  for (const auto& [file, bytes] : files) {
    if (file.filename().u8string().find(".rbtk-") != std::string::npos) own.push_back(file);
  }
  return own;
}

// The files that are not the same in `a` and `b`, for a message.
std::string Differences(const FileBytes& a, const FileBytes& b) {
  std::string differ;
  for (const auto& [file, bytes] : a) {
    if (!b.count(file) || b.at(file) != bytes) differ += "\n  " + file.u8string();
  }
  for (const auto& [file, bytes] : b) {
    if (!a.count(file)) differ += "\n  " + file.u8string();
  }
  return differ;
}

// A state of the music folder that a run with --lrc-tags starts from, and
// what such a run without fault leaves of it.
struct StartingState {
  std::string name;
  FileBytes files;
  FileBytes intended;
  std::set<fs::path> inPlace;  // the tagged audio files written in place; the others get a copy
};

class LRCBesideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy, links as links, so that a run writes nowhere but here.
    std::string copy = "cp -a " + testing::ShellQuoted(testing::TestMusicLibrary().string()) + " " + testing::ShellQuoted(Music().string());
    ASSERT_EQ(std::system(copy.c_str()), 0);
    fs::copy(fs::path(RBTK_SAMPLES) / "penorat", folder.Native("penorat"), fs::copy_options::recursive);
  }

  fs::path Music() const { return folder.Native("music"); }
  fs::path InMusic(const char* utf8) const { return Music() / fs::u8path(utf8); }

  // `environment`: variable settings put before the command.
  Result Run(const std::vector<std::string>& arguments, const std::string& environment = "") const {
    std::string command =
        "cd " + testing::ShellQuoted(folder.Native().string()) + " && " + environment + " '" RBTK_GENERATE "'";
    for (const std::string& argument : arguments) command += " " + testing::ShellQuoted(argument);
    command += " " RBTK_SAMPLES "/rbtk_sample.dat >stdout.txt 2>stderr.txt </dev/null";
    int raw = std::system(command.c_str());
    Result result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadNative(folder.Native("stdout.txt"));
    result.err = ReadNative(folder.Native("stderr.txt"));
    fs::remove(folder.Native("stdout.txt"));
    fs::remove(folder.Native("stderr.txt"));
    return result;
  }

  // Every LRC file under the music folder, relative, as UTF-8.
  std::set<std::string> LRCFiles() const {
    std::set<std::string> files;
    for (auto entry = fs::recursive_directory_iterator(Music()); entry != fs::recursive_directory_iterator();
         ++entry) {
      if (entry->is_symlink()) entry.disable_recursion_pending();
      if (entry->path().extension() == ".lrc") files.insert(entry->path().lexically_relative(Music()).u8string());
    }
    return files;
  }

  // Every file under the music folder with its bytes, by its path relative
  // to the folder; links are not followed.
  FileBytes MusicFiles() const {
    FileBytes files;
    for (auto entry = fs::recursive_directory_iterator(Music()); entry != fs::recursive_directory_iterator(); ++entry) {
      if (entry->is_symlink()) {
        entry.disable_recursion_pending();
      } else if (entry->is_regular_file()) {
        files[entry->path().lexically_relative(Music())] = ReadNative(entry->path());
      }
    }
    return files;
  }

  // Puts the music folder's files back as `files` holds them: those added
  // since are removed, those changed written again.
  void RestoreMusicFiles(const FileBytes& files) const {
    for (const auto& [file, bytes] : MusicFiles()) {
      if (!files.count(file)) fs::remove(Music() / file);
    }
    for (const auto& [file, bytes] : files) {
      if (ReadNative(Music() / file) != bytes) std::ofstream(Music() / file, std::ios::binary) << bytes;
    }
  }

  // The states that the tests of a run with faults start from, one for each
  // route that a tag takes, with the routes that a run takes from each as
  // the inodes tell: an in-place write keeps the file's inode, and so a hard
  // link to the file (here one outside the music folder) sees the new
  // content, where a copy leaves the link the old one.
  //   * A fresh copy of the library, but for one FLAC file whose padding a
  //     tag editor took away: the M4A files' tags and the other FLAC file's
  //     have room for the lyrics and are written in place; every other file
  //     changes its size and gets a copy.
  //   * After a run with --lrc-tags and then --lrc-remove: the MP3, FLAC and
  //     M4A files kept the room of the lyrics and are written in place; Ogg
  //     Vorbis and Opus files get a copy, as always.
  // The music folder is left as the last one's intended state.
  void MakeStartingStates(std::vector<StartingState>& states) const {
    const std::vector<fs::path> tagged = TaggedAudioFiles();
    const fs::path tight = fs::u8path(kTightFlac);
    const std::string unpad = "/usr/bin/python3 -c 'import sys, mutagen.flac; "
                              "mutagen.flac.FLAC(sys.argv[1]).save(padding=lambda info: 0)' " +
                              testing::ShellQuoted((Music() / tight).string());
    ASSERT_EQ(std::system(unpad.c_str()), 0);
    auto taggedWhere = [&](auto test) {
      std::set<fs::path> files;
      for (const fs::path& file : tagged) {
        if (test(file)) files.insert(file);
      }
      return files;
    };
    auto roomAtFirst = [&](const fs::path& file) {
      return file.extension() == ".m4a" || (file.extension() == ".flac" && file != tight);
    };
    auto notOgg = [](const fs::path& file) { return file.extension() != ".ogg" && file.extension() != ".opus"; };
    states.push_back({"a fresh copy of the library", MusicFiles(), {}, taggedWhere(roomAtFirst)});
    ASSERT_EQ(Run(kWithTags).status, 0);
    ASSERT_EQ(Run({"--lrc-remove", "music", "--quiet"}).status, 0);
    states.push_back({"lyrics written and removed before", MusicFiles(), {}, taggedWhere(notOgg)});
    const fs::path links = folder.Native("links");
    for (StartingState& state : states) {
      SCOPED_TRACE(state.name);
      RestoreMusicFiles(state.files);
      fs::create_directory(links);
      std::map<fs::path, ino_t> inodes;
      for (std::size_t i = 0; i < tagged.size(); ++i) {
        fs::create_hard_link(Music() / tagged[i], links / std::to_string(i));
        inodes[tagged[i]] = InodeOf(Music() / tagged[i]);
      }
      const Result result = Run(kWithTags);
      ASSERT_EQ(result.status, 0) << result.err;
      state.intended = MusicFiles();
      EXPECT_EQ(OwnFiles(state.intended), std::vector<fs::path>()) << "a run leaves no file of its own behind";
      for (std::size_t i = 0; i < tagged.size(); ++i) {
        const fs::path& file = tagged[i];
        const bool inPlace = state.inPlace.count(file) != 0;
        EXPECT_NE(state.intended.at(file), state.files.at(file)) << file;
        EXPECT_EQ(InodeOf(Music() / file) == inodes[file], inPlace) << file << (inPlace ? " in place" : " copied");
        EXPECT_EQ(ReadNative(links / std::to_string(i)), inPlace ? state.intended.at(file) : state.files.at(file))
            << file << (inPlace ? ": a hard link sees the new content" : ": a hard link keeps the old content");
      }
      fs::remove_all(links);
    }
  }

  static ino_t InodeOf(const fs::path& file) {
    struct stat info;
    return stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
  }

  testing::TestFolder folder;
};

// The table lists every track of the data file with the files found for it
// and why; then the albums that serve no CD and the files passed over. It
// writes nothing.
TEST_F(LRCBesideTest, CheckPrintsTheMatchAndWritesNothing) {
  Result result = Run({"--source", "penorat", "--check", "--lrc-beside", "music"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string& out = result.out;
  EXPECT_EQ(out.find(u8"見つかった曲：5 曲　要確認の曲：0 曲　見つからない曲：0 曲\nＣＤ\t曲番号\t曲名\t音楽ファイル\t理由\n"),
            out.find(u8"見つかった曲"))
      << out;
  for (const Served& served : kServed) {
    EXPECT_NE(out.find(std::string("\t") + served.audio + "\t"), std::string::npos) << served.audio << "\n" << out;
  }
  EXPECT_NE(out.find(u8"はじまりの海\t02\tInstrumental\t星野みなと/はじまりの海/02 - Instrumental.flac\t"
                     u8"ディスクIDが一致（DISCID）：曲番号と曲名\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(u8"\tOpus/はじまりの海/01 - 街角＊ラプソディ.opus\tディスクIDが一致（CDDB DiscID）：曲番号と曲名\n"),
            std::string::npos)
      << "the disc ID decides against the album title\n" << out;
  EXPECT_NE(out.find(u8"\n\nどのＣＤにも使わないアルバムのフォルダ\nその他/ゆかいな仲間 - がらくた箱\tどのＣＤとも一致しません\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(u8"\n\n読めなかったファイル\n"), std::string::npos) << out;
  EXPECT_NE(out.find(u8"壊れたファイル/empty.m4a\t音楽ファイルとして読めません\n"), std::string::npos) << out;
  EXPECT_NE(out.find(u8"壊れたファイル/loop.mp3\t上のフォルダか自分自身を指すリンクです\n"), std::string::npos) << out;
  EXPECT_EQ(LRCFiles(), std::set<std::string>{kHandMade});
}

// --check says which tag each file gets, and by which route, which a run
// with the same options then takes: from a fresh copy of the library, and
// after lyrics were written and removed again, which left their room.
TEST_F(LRCBesideTest, CheckSaysWhichTagEachFileGetsAndByWhichRoute) {
  const struct {
    const char* file;
    const char* tag;
    bool inPlaceAtFirst;
  } kTags[] = {
      {u8"MP3/はじまりの海/星野みなと - はじまりの海 - 01 - 潮風のうた.mp3", u8"USLT と SYLT（ID3v2.4、UTF-8）", false},
      {u8"Café ♡/夜明けの街角 🌅/01 - 街角♡ラプソディ.mp3", u8"USLT と SYLT（ID3v2.3、UTF-16）", false},
      {u8"星野みなと/はじまりの海/03 - What's 'Blue' - Part 1.flac", u8"LYRICS", true},
      {u8"星野みなと/夜明けの街角/1-01 街角_ラプソディ.m4a", u8"MP4 の lyr", true},
      {u8"Opus/はじまりの海/01 - 街角＊ラプソディ.opus", u8"LYRICS", false},
  };
  const std::vector<std::string> options = {"--source", "penorat", "--lrc-beside", "music", "--lrc-tags", "--lrc-sylt"};
  std::vector<std::string> check = options;
  check.push_back("--check");
  const FileBytes fresh = MusicFiles();
  for (const bool written : {false, true}) {
    SCOPED_TRACE(written ? "after lyrics were written and removed" : "a fresh copy of the library");
    RestoreMusicFiles(fresh);
    if (written) {
      ASSERT_EQ(Run(options).status, 0);
      ASSERT_EQ(Run({"--lrc-remove", "music"}).status, 0);
    }
    const Result result = Run(check);
    EXPECT_EQ(result.status, 0) << result.err;
    std::map<std::string, bool> predicted;
    for (const auto& tag : kTags) {
      const std::size_t row = result.out.find(std::string("\t") + tag.file + "\t");
      ASSERT_NE(row, std::string::npos) << tag.file << "\n" << result.out;
      const std::string line = result.out.substr(row, result.out.find('\n', row) - row);
      const bool inPlace = tag.inPlaceAtFirst || (written && fs::path(tag.file).extension() != ".opus");
      const std::string note = std::string(u8"／タグ：") + tag.tag +
                               (inPlace ? u8"、その場で書き込み" : u8"、写しを作って入れ替え");
      EXPECT_EQ(line.substr(line.size() - std::min(line.size(), note.size())), note) << line;
      predicted[tag.file] = inPlace;
    }
    EXPECT_EQ(LRCFiles(), std::set<std::string>{kHandMade}) << "--check wrote an LRC file";
    // The run takes the routes said: in place, a file keeps its inode.
    std::map<std::string, ino_t> inodes;
    for (const auto& tag : kTags) inodes[tag.file] = InodeOf(InMusic(tag.file));
    ASSERT_EQ(Run(options).status, 0);
    for (const auto& tag : kTags) {
      EXPECT_EQ(InodeOf(InMusic(tag.file)) == inodes[tag.file], predicted[tag.file]) << tag.file;
    }
  }
}

// Each track with cues gets, beside each of its audio files, the LRC file
// that the collection's expected output holds, under the audio file's own
// name; FFmpeg reads it as it reads that file. The hand-made one is left
// alone and reported, and so on a second run, which replaces the program's
// own files; --lrc-replace-all replaces it too.
TEST_F(LRCBesideTest, WritesBesideEachAudioFileAndLeavesAHandMadeOneAlone) {
  const std::string handMade = ReadNative(InMusic(kHandMade));
  std::set<std::string> expected = {kHandMade};
  for (const Served& served : kServed) expected.insert(LRCOf(fs::u8path(served.audio)).u8string());
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    Result result = Run({"--source", "penorat", "--lrc-beside", "music"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(LRCFiles(), expected);
    for (const Served& served : kServed) {
      EXPECT_EQ(ReadNative(LRCOf(InMusic(served.audio))), ReadNative(kSampleLRC / fs::u8path(served.lrc)))
          << served.audio;
    }
    EXPECT_EQ(ReadNative(InMusic(kHandMade)), handMade);
    EXPECT_NE(result.err.find(std::string(u8"警告: music/") + kHandMade +
                              u8": るびてかが作ったものではないので、置き換えませんでした\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.out.find(u8"LRC 11"), std::string::npos) << result.out;
  }

  Result replaced = Run({"--source", "penorat", "--lrc-beside", "music", "--lrc-replace-all"});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(ReadNative(InMusic(kHandMade)), ReadNative(kSampleLRC / fs::u8path(u8"はじまりの海/01 潮風のうた.lrc")));
}

// FFmpeg, a reader that no one here wrote, takes each file beside an audio
// file and gives the subtitles that it gives for the collection's own.
TEST_F(LRCBesideTest, FFmpegReadsEveryFileWrittenBesideAnAudioFile) {
  ASSERT_EQ(Run({"--source", "penorat", "--lrc-beside", "music", "--quiet"}).status, 0);
  for (const Served& served : kServed) {
    std::string read = testing::FFmpegOutput(LRCOf(InMusic(served.audio)), "srt");
    EXPECT_NE(read.find("-->"), std::string::npos) << served.audio;
    EXPECT_EQ(read, testing::FFmpegOutput(kSampleLRC / fs::u8path(served.lrc), "srt")) << served.audio;
  }
}

// With --lrc-tags, each audio file served gets the text of the LRC file
// beside it in its lyrics tag, also the one whose hand-made LRC file was left
// alone, and keeps its sound as FFmpeg reads it; a second run finds the
// lyrics there and rewrites no file.
TEST_F(LRCBesideTest, WritesTheLyricsIntoTheTagsOfEveryAudioFileServed) {
  std::vector<fs::path> served;
  for (const fs::path& file : TaggedAudioFiles()) served.push_back(Music() / file);
  std::map<fs::path, std::string> audio;
  for (const fs::path& file : served) audio[file] = testing::AudioFingerprint(file).at("audio");

  Result result = Run({"--source", "penorat", "--lrc-beside", "music", "--lrc-tags", "--quiet"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find(std::string(u8"警告: music/") + kHandMade +
                            u8": るびてかが作ったものではないので、置き換えませんでした\n"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(result.err.find(u8"タグ"), std::string::npos) << "every tag is written: " << result.err;
  const std::string handMadeTrack =
      ReadNative(kSampleLRC / fs::u8path(u8"はじまりの海/01 潮風のうた.lrc"));
  std::map<fs::path, std::string> written;
  for (const fs::path& file : served) {
    SCOPED_TRACE(file);
    const std::map<std::string, std::string> read = testing::AudioFingerprint(file);
    const std::string lrc = file == served[0] ? handMadeTrack : ReadNative(LRCOf(file));
    EXPECT_EQ(read.at("lyrics"), testing::JsonList(lrc));
    EXPECT_EQ(read.at("audio"), audio[file]);
    written[file] = ReadNative(file);
  }

  ASSERT_EQ(Run({"--source", "penorat", "--lrc-beside", "music", "--lrc-tags", "--quiet"}).status, 0);
  for (const fs::path& file : served) EXPECT_EQ(ReadNative(file), written[file]) << file;
}

// The lines of the LRC text `lrc` after its header, each time moved `by`
// hundredths later; a line without words (a gap line) no later than
// `until`, where it is not -1.
std::string ShiftedLines(const std::string& lrc, long long by, long long until) {
  std::istringstream lines(lrc);
  std::string shifted;
  for (std::string line; std::getline(lines, line);) {
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
    int length = 0;
    if (std::sscanf(line.c_str(), "[%d:%d.%d]%n", &minutes, &seconds, &hundredths, &length) != 3 || length == 0) {
      continue;
    }
    long long time = (minutes * 60LL + seconds) * 100 + hundredths + by;
    const std::string words = line.substr(static_cast<std::size_t>(length));
    if (words.empty() && until >= 0) time = std::min(time, until);
    char tag[32];
    std::snprintf(tag, sizeof tag, "[%02lld:%02lld.%02lld]", time / 6000, time / 100 % 60, time % 100);
    shifted += tag + words + "\n";
  }
  return shifted;
}

// The header of the LRC file `lrc` with its [ti:] tag naming `title`.
std::string HeaderFor(const std::string& lrc, const std::string& title) {
  std::istringstream lines(lrc);
  std::string header = "[ti:" + title + "]\n";
  for (std::string line; std::getline(lines, line) && !std::isdigit(static_cast<unsigned char>(line[1]));) {
    if (line.rfind("[ti:", 0) != 0) header += line + "\n";
  }
  return header;
}

// An album kept whole in one file with its cue sheet, beside it or in its
// CUESHEET tag (make_cue_images), is a CD of its own with a row for each of
// its tracks, and gets one LRC file: every track's lines, each shifted to
// where its track starts in the file, and a gap line where each ends,
// before the next starts; FFmpeg reads it so. Its lyrics tag holds the same
// text, and its sound is as before.
TEST_F(LRCBesideTest, AnAlbumInOneFileGetsOneLRCFileWithEveryTracksLines) {
  const std::string make = std::string(RBTK_MAKE_CUE_IMAGES) + " " + testing::ShellQuoted(InMusic(u8"CDイメージ").string());
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  const fs::path hm01 = InMusic(u8"CDイメージ/はじまりの海.flac");
  const fs::path hm02 = InMusic(u8"CDイメージ/夜明けの街角.flac");
  const std::map<fs::path, std::string> sound = {{hm01, testing::AudioFingerprint(hm01).at("audio")},
                                                    {hm02, testing::AudioFingerprint(hm02).at("audio")}};

  const Result check = Run({"--source", "penorat", "--check", "--lrc-beside", "music"});
  EXPECT_EQ(check.status, 0) << check.err;
  for (const char* row : {
           u8"はじまりの海\t01\t潮風のうた\tCDイメージ/はじまりの海.flac\tアルバム名が一致：曲番号と曲名、ＣＤイメージのトラック1\n",
           u8"はじまりの海\t03\tWhat's \"Blue\"? / Part 1\tCDイメージ/はじまりの海.flac\t"
           u8"アルバム名が一致：曲番号と曲名、ＣＤイメージのトラック3\n",
           u8"夜明けの街角\t02\t表と裏 <ソロ>\tCDイメージ/夜明けの街角.flac\t"
           u8"ディスクIDが一致（CUESHEET）：曲番号、ＣＤイメージのトラック2\n",
       }) {
    EXPECT_NE(check.out.find(row), std::string::npos) << row << "\n" << check.out;
  }

  const Result result = Run({"--source", "penorat", "--lrc-beside", "music", "--lrc-tags", "--quiet"});
  ASSERT_EQ(result.status, 0) << result.err;
  auto sample = [](const char* name) { return ReadNative(kSampleLRC / fs::u8path(name)); };
  const std::string shio = sample(u8"はじまりの海/01 潮風のうた.lrc");
  const std::string blue = sample(u8"はじまりの海/03 What's ”Blue”？ ／ Part 1.lrc");
  const std::string machikado = sample(u8"夜明けの街角/01 街角＊ラプソディ.lrc");
  const std::string omote = sample(u8"夜明けの街角/02 表と裏 ＜ソロ＞.lrc");
  // Tracks 2 and 3 of HM01 start at 01:02:30 and 02:05:10 (frames of 1/75 s),
  // track 2 of HM02 at 00:30:00.
  const std::map<fs::path, std::string> expected = {
      {hm01, HeaderFor(shio, u8"はじまりの海") + ShiftedLines(shio, 0, 6240) + ShiftedLines(blue, 12513, -1)},
      {hm02, HeaderFor(machikado, u8"夜明けの街角") + ShiftedLines(machikado, 0, 3000) + ShiftedLines(omote, 3000, -1)},
  };
  for (const auto& [image, text] : expected) {
    SCOPED_TRACE(image);
    EXPECT_EQ(ReadNative(LRCOf(image)), text);
    const std::map<std::string, std::string> read = testing::AudioFingerprint(image);
    EXPECT_EQ(read.at("lyrics"), testing::JsonList(text));
    EXPECT_EQ(read.at("audio"), sound.at(image));
  }
  const std::string read = testing::FFmpegOutput(LRCOf(hm01), "srt");
  EXPECT_NE(read.find(u8"00:02:10,130 --> 00:02:14,930\nWhat's blue? 空の色\n"), std::string::npos) << read;
}

// rbtk-generate with the preloaded library that fails chosen calls of the
// real file functions (disk_faults_shim.cpp), and the status of a process
// that it ended.
const std::string kDiskFaults =
    "LD_PRELOAD='" RBTK_DISK_FAULTS_SHIM "' ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" ";
constexpr int kEnded = 99;

// Whether the run names `audio` among the files whose tag it could not write.
bool ReportsTagNotWritten(const Result& result, const fs::path& audio) {
  return result.err.find(u8"警告: music/" + audio.u8string() +
                         u8": タグを書き込めませんでした（読み取り専用のファイルか、ディスクの空きが足りません）\n") !=
         std::string::npos;
}

// Every file of the music folder holds after a run the bytes it held before
// it or those that a run without fault leaves, and none is gone: no file is
// ever half written, and no file of the program's own stays behind.
void ExpectAsItWasOrAsIntended(const FileBytes& before, const FileBytes& intended, const FileBytes& after) {
  for (const auto& [file, bytes] : after) {
    const bool old = before.count(file) && before.at(file) == bytes;
    const bool asIntended = intended.count(file) && intended.at(file) == bytes;
    EXPECT_TRUE(old || asIntended) << file << " is neither as it was nor as intended";
  }
  for (const auto& [file, bytes] : before) EXPECT_TRUE(after.count(file)) << file << " is gone";
}

bool Holds(const FileBytes& files, const fs::path& file, const FileBytes& expected) {
  return files.count(file) && files.at(file) == expected.at(file);
}

// A full disk from the k-th file written on, for every k, from each
// starting state. An in-place write takes no new room: only the record of
// its old bytes can fail. Full for the new files of the tags alone (their
// copies and records, given names from the start so that they are told
// apart from the LRC files' by name), the run goes on past each tag that
// fails; full for the whole music folder, the first LRC file that fails
// stops the run, and the files after it are not reached.
TEST_F(LRCBesideTest, AFullDiskLeavesEveryAudioFileAsItWasOrAsIntended) {
  std::vector<StartingState> states;
  ASSERT_NO_FATAL_FAILURE(MakeStartingStates(states));
  const std::vector<fs::path> tagged = TaggedAudioFiles();
  struct Disk {
    const char* name;
    std::string faults;  // the settings of the full disk
    std::size_t writes;  // how many files a run writes there from their start
  };
  const Disk disks[] = {
      {"the tags' new files",
       "RBTK_NO_UNNAMED=1 RBTK_FULL_DISK='.mp3.rbtk-|.flac.rbtk-|.m4a.rbtk-|.ogg.rbtk-|.opus.rbtk-'", tagged.size()},
      {"the music folder", "RBTK_FULL_DISK=music/", tagged.size() + std::size(kServed)},
  };
  for (const StartingState& state : states) {
    for (const Disk& disk : disks) {
      for (std::size_t k = 1;; ++k) {
        SCOPED_TRACE(state.name + ", " + disk.name + " full from file " + std::to_string(k));
        RestoreMusicFiles(state.files);
        const Result result = Run(kWithTags, kDiskFaults + disk.faults + " RBTK_FULL_FROM=" + std::to_string(k));
        const FileBytes after = MusicFiles();
        ExpectAsItWasOrAsIntended(state.files, state.intended, after);
        if (result.status != 0) {
          EXPECT_EQ(result.status, 3);
          EXPECT_NE(result.err.find(u8".lrc に書き込めません\n"), std::string::npos) << result.err;
        }
        for (const fs::path& file : tagged) {
          const bool written = Holds(after, file, state.intended);
          const bool reported = ReportsTagNotWritten(result, file);
          EXPECT_FALSE(written && reported) << file;
          // A run that stops does not reach the files after the one that failed.
          EXPECT_TRUE(written || reported || result.status == 3) << file << " is neither written nor reported\n"
                                                                 << result.err;
        }
        if (k > disk.writes) {
          EXPECT_EQ(result.status, 0) << result.err;
          EXPECT_TRUE(after == state.intended) << "a run without fault writes every file:"
                                               << Differences(after, state.intended);
          break;
        }
        EXPECT_TRUE(after != state.intended) << "file " << k << " was written on a full disk";
      }
    }
  }
}

// What a run ended midway leaves of the tagged audio files, `after`, where
// the folder was `state.files` before it: beside at most one of them, a file
// of this program's own (the audio file's name, ".rbtk-" and more), and the
// audio file
//   * beside "NAME.rbtk-undo", the record of an in-place write: as it was,
//     as intended, or the new bytes up to some point and the old ones after
//     it, as a write cut short leaves them, and so never a byte of its sound
//     changed;
//   * beside any other, a copy not yet complete: as it was;
// and every other file as it was or as intended. Adds to `seen` what it saw
// of each file's write midway.
void ExpectMidWrite(const StartingState& state, FileBytes after, std::set<std::pair<fs::path, std::string>>& seen) {
  const std::vector<fs::path> own = OwnFiles(after);
  EXPECT_LE(own.size(), 1u);
  const std::vector<fs::path> tagged = TaggedAudioFiles();
  for (const fs::path& file : own) {
    const std::string name = file.u8string();
    const fs::path audio = fs::u8path(name.substr(0, name.find(".rbtk-")));
    ASSERT_NE(std::find(tagged.begin(), tagged.end(), audio), tagged.end()) << file;
    const std::string& old = state.files.at(audio);
    const std::string& intended = state.intended.at(audio);
    const std::string& now = after.at(audio);
    if (name == audio.u8string() + ".rbtk-undo") {
      EXPECT_TRUE(state.inPlace.count(audio)) << file;
      if (now == old) {
        seen.insert({audio, "its record made or being made, the file as it was"});
      } else if (now == intended) {
        seen.insert({audio, "its record, as intended"});
      } else {
        ASSERT_EQ(now.size(), old.size()) << audio;
        ASSERT_EQ(intended.size(), old.size()) << audio;
        std::size_t cut = 0;
        while (cut < now.size() && now[cut] == intended[cut]) ++cut;
        EXPECT_EQ(now.compare(cut, std::string::npos, old, cut, std::string::npos), 0)
            << audio << " is not cut short at byte " << cut;
        seen.insert({audio, "its record, half written"});
        after[audio] = old;  // what putting back the record makes of it
      }
    } else {
      EXPECT_EQ(now, old) << audio << " beside " << file;
      seen.insert({audio, "its copy made"});
    }
    after.erase(file);
  }
  ExpectAsItWasOrAsIntended(state.files, state.intended, after);
}

// The process ended at each call that changes a file in the music folder in
// turn (a write, pwrite, link, rename, unlink, change of mode or owner, a
// file made), from each starting state; then the next run without fault
// mends what the ended one left and leaves the folder exactly as one run
// without fault does. The sweep ends each tag's write in each of its steps
// that leave a trace: in place, the record being made, the file half written
// beside it (where its region lies in more than one sector: a write in
// place stops only at a sector's end), and the file written with the record
// not yet removed; as a copy, the copy made and not yet renamed over the
// file.
TEST_F(LRCBesideTest, AProcessEndedAtAnyStepLeavesEveryAudioFileAsItWasOrAsIntended) {
  std::vector<StartingState> states;
  ASSERT_NO_FATAL_FAILURE(MakeStartingStates(states));
  const std::vector<fs::path> tagged = TaggedAudioFiles();
  std::size_t halfWritten = 0;
  for (const StartingState& state : states) {
    std::set<std::pair<fs::path, std::string>> seen;
    std::size_t ended = 0;
    for (;;) {
      SCOPED_TRACE(state.name + ", ended at change " + std::to_string(ended + 1));
      RestoreMusicFiles(state.files);
      const Result result =
          Run(kWithTags, kDiskFaults + "RBTK_EXIT_IN=music/ RBTK_EXIT_AT=" + std::to_string(ended + 1));
      const FileBytes after = MusicFiles();
      ExpectMidWrite(state, after, seen);
      if (result.status == 0) {
        EXPECT_TRUE(after == state.intended) << "a run not ended writes every file:"
                                             << Differences(after, state.intended);
        break;
      }
      ASSERT_EQ(result.status, kEnded) << result.err;
      ++ended;
      const Result next = Run(kWithTags);
      EXPECT_EQ(next.status, 0) << next.err;
      const FileBytes mended = MusicFiles();
      EXPECT_TRUE(mended == state.intended) << "the next run leaves what one run leaves:"
                                            << Differences(mended, state.intended);
    }
    std::set<std::pair<fs::path, std::string>> expected;
    for (const fs::path& file : tagged) {
      if (state.inPlace.count(file)) {
        expected.insert({file, "its record made or being made, the file as it was"});
        expected.insert({file, "its record, as intended"});
        if (seen.count({file, "its record, half written"})) {
          expected.insert({file, "its record, half written"});
          ++halfWritten;
        }
      } else {
        expected.insert({file, "its copy made"});
      }
    }
    EXPECT_EQ(seen, expected) << state.name;
    // An LRC file is written and linked; a tag takes four steps at least (a
    // copy is written, given its mode, linked and renamed).
    EXPECT_GE(ended, 2 * std::size(kServed) + 4 * tagged.size()) << "once at least at each step of each file";
  }
  EXPECT_GE(halfWritten, 1u) << "no write in place was seen half written";
}

// Renaming a file that was not forced to disk fails, and so does removing
// the record of an in-place write before the write is forced; every tag is
// written all the same, and the folder of each audio file is forced to disk
// after it. A read-only audio file is left as it was, and reported, on
// either route.
TEST_F(LRCBesideTest, AnAudioFileIsReplacedForcedToDiskAndNeverWhenReadOnly) {
  std::vector<StartingState> states;
  ASSERT_NO_FATAL_FAILURE(MakeStartingStates(states));
  const fs::path readOnly = fs::u8path(kServed[1].audio);
  const fs::path syncLog = folder.Native("sync.log");
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const struct {
    const char* name;
    std::string environment;
    bool readOnly;
  } cases[] = {
      {"forced to disk", kDiskFaults + "RBTK_REQUIRE_SYNC=music/ RBTK_SYNC_LOG=" + testing::ShellQuoted(syncLog.string()),
       false},
      {"a read-only audio file", "", true},
  };
  // The read-only file, an MP3 file, is copied from the first state and
  // written in place from the second.
  for (const StartingState& state : states) {
    for (const auto& c : cases) {
      SCOPED_TRACE(state.name + ", " + c.name);
      RestoreMusicFiles(state.files);
      fs::remove(syncLog);
      if (c.readOnly) fs::permissions(Music() / readOnly, write, fs::perm_options::remove);
      const Result result = Run(kWithTags, c.environment);
      EXPECT_EQ(result.status, 0) << result.err;
      const FileBytes after = MusicFiles();
      ExpectAsItWasOrAsIntended(state.files, state.intended, after);
      for (const fs::path& file : TaggedAudioFiles()) {
        const bool leftAlone = c.readOnly && file == readOnly;
        EXPECT_TRUE(Holds(after, file, leftAlone ? state.files : state.intended)) << file;
        EXPECT_EQ(ReportsTagNotWritten(result, file), leftAlone) << file << "\n" << result.err;
      }
      if (c.readOnly) {
        fs::permissions(Music() / readOnly, write, fs::perm_options::add);
        continue;
      }
      std::set<std::string> forced;
      std::istringstream log(ReadNative(syncLog));
      for (std::string line; std::getline(log, line);) forced.insert(line);
      for (const fs::path& file : TaggedAudioFiles()) {
        EXPECT_TRUE(forced.count(fs::canonical(Music() / file).parent_path().string())) << file << "'s folder";
      }
    }
  }
}

// The options of the tags mean something only with those they depend on.
TEST_F(LRCBesideTest, TagOptionsNeedTheirCompanions) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--lrc-tags"}, u8"--lrc-tags は --lrc-beside と一緒に指定して下さい"},
      {{"--lrc-beside", "music", "--lrc-sylt"}, u8"--lrc-sylt は --lrc-tags と一緒に指定して下さい"},
  };
  for (const auto& [options, message] : cases) {
    std::vector<std::string> arguments = {"--source", "penorat"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Result result = Run(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
  }
}

// The way back: --lrc-remove lists every LRC file and lyrics tag that a run
// wrote, --check stopping there, then removes them, and nothing else: the
// hand-made LRC file stays, and each audio file holds its sound and every
// other tag as before the run.
TEST_F(LRCBesideTest, RemovesWhatItWroteAndNothingElse) {
  const char kBesideHandMade[] = u8"星野みなと/はじまりの海/01 - 潮風のうた.flac";
  std::vector<fs::path> served = {InMusic(kBesideHandMade)};
  for (const Served& file : kServed) served.push_back(InMusic(file.audio));
  std::map<fs::path, std::map<std::string, std::string>> before;
  for (const fs::path& file : served) before[file] = testing::AudioFingerprint(file);
  ASSERT_EQ(Run({"--source", "penorat", "--lrc-beside", "music", "--lrc-tags", "--quiet"}).status, 0);
  const std::set<std::string> written = LRCFiles();

  Result listed = Run({"--check", "--lrc-remove", "music"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out.rfind(u8"るびてかが書いた歌詞（LRC ファイル 11 個、タグ 12 個）\n", 0), 0u) << listed.out;
  for (const Served& file : kServed) {
    EXPECT_NE(listed.out.find("music/" + LRCOf(fs::u8path(file.audio)).u8string() + "\n"), std::string::npos)
        << file.audio;
    EXPECT_NE(listed.out.find(std::string("music/") + file.audio + "\n"), std::string::npos) << file.audio;
  }
  EXPECT_EQ(listed.out.find(std::string("music/") + kHandMade), std::string::npos)
      << "the hand-made one is not listed";
  EXPECT_EQ(LRCFiles(), written) << "--check removes nothing";

  Result removed = Run({"--lrc-remove", "music", "--quiet"});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_NE(removed.out.find(u8"LRC ファイル 11 個とタグ 12 個の歌詞を消しました\n"), std::string::npos)
      << removed.out;
  EXPECT_EQ(LRCFiles(), std::set<std::string>{kHandMade});
  for (const fs::path& file : served) {
    SCOPED_TRACE(file);
    const std::map<std::string, std::string> after = testing::AudioFingerprint(file);
    for (const char* kept : {"audio", "info", "others", "lyrics"}) {
      EXPECT_EQ(after.at(kept), before[file].at(kept)) << kept;
    }
  }
  const std::string nothingLeft = Run({"--check", "--lrc-remove", "music"}).out;
  EXPECT_EQ(nothingLeft, u8"るびてかが書いた歌詞（LRC ファイル 0 個、タグ 0 個）\n");
}

}  // namespace
}  // namespace rbtk
