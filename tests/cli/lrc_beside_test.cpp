// rbtk-generate with LRC files beside the user's audio files, over a copy of
// the test music library (tests/music/make_music_library says what it
// holds): the table that --check prints, the files that a run writes under
// each audio file's exact name, and the files it leaves alone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

fs::path LRCOf(const fs::path& audio) { return fs::path(audio).replace_extension(".lrc"); }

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

  Result Run(const std::vector<std::string>& arguments) const {
    std::string command = "cd " + testing::ShellQuoted(folder.Native().string()) + " && '" RBTK_GENERATE "'";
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

  testing::TestFolder folder;
};

// The table lists every track of the data file with the files found for it
// and why; then the albums that serve no CD and the files passed over. It
// writes nothing.
TEST_F(LRCBesideTest, CheckPrintsTheMatchAndWritesNothing) {
  Result result = Run({"--source", "penorat", "--check", "--lrc-beside", "music"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string& out = result.out;
  EXPECT_EQ(out.find(u8"ＣＤ\t曲番号\t曲名\t音楽ファイル\t理由\n"), out.find(u8"ＣＤ")) << out;
  for (const Served& served : kServed) {
    EXPECT_NE(out.find(std::string("\t") + served.audio + "\t"), std::string::npos) << served.audio << "\n" << out;
  }
  EXPECT_NE(out.find(u8"はじまりの海\t02\tInstrumental\t星野みなと/はじまりの海/02 - Instrumental.flac\t"
                     u8"ディスクIDが一致：曲番号と曲名\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(u8"\tOpus/はじまりの海/01 - 街角＊ラプソディ.opus\tディスクIDが一致：曲番号と曲名\n"),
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

// With --lrc-tags, the reason of each file found also says which tag a run
// writes: the field of its format, for MP3 in the ID3v2 version it has.
TEST_F(LRCBesideTest, CheckSaysWhichTagEachFileGets) {
  const struct {
    const char* file;
    const char* tag;
  } kTags[] = {
      {u8"MP3/はじまりの海/星野みなと - はじまりの海 - 01 - 潮風のうた.mp3", u8"USLT と SYLT（ID3v2.4、UTF-8）"},
      {u8"Café ♡/夜明けの街角 🌅/01 - 街角♡ラプソディ.mp3", u8"USLT と SYLT（ID3v2.3、UTF-16）"},
      {u8"星野みなと/はじまりの海/03 - What's 'Blue' - Part 1.flac", u8"LYRICS"},
      {u8"星野みなと/夜明けの街角/1-01 街角_ラプソディ.m4a", u8"MP4 の lyr"},
      {u8"Opus/はじまりの海/01 - 街角＊ラプソディ.opus", u8"LYRICS"},
  };
  Result result = Run({"--source", "penorat", "--check", "--lrc-beside", "music", "--lrc-tags", "--lrc-sylt"});
  EXPECT_EQ(result.status, 0) << result.err;
  for (const auto& tag : kTags) {
    const std::size_t row = result.out.find(std::string("\t") + tag.file + "\t");
    ASSERT_NE(row, std::string::npos) << tag.file << "\n" << result.out;
    const std::string line = result.out.substr(row, result.out.find('\n', row) - row);
    const std::string note = std::string(u8"／タグ：") + tag.tag;
    EXPECT_EQ(line.substr(line.size() - std::min(line.size(), note.size())), note) << line;
  }
  EXPECT_EQ(LRCFiles(), std::set<std::string>{kHandMade});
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
  const char kBesideHandMade[] = u8"星野みなと/はじまりの海/01 - 潮風のうた.flac";
  std::vector<fs::path> served = {InMusic(kBesideHandMade)};
  for (const Served& file : kServed) served.push_back(InMusic(file.audio));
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
