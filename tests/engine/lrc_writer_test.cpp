#include "lrc_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include <algorithm>

#include "engine_error.h"
#include "example_disc.h"
#include "file_system.h"
#include "lrc_naming.h"
#include "program_version.h"
#include "run_recorder.h"
#include "test_folder.h"

namespace rbtk {
namespace {

using testing::ExampleDisc;
using testing::ExampleOptions;
using testing::PlayExampleDisc;
using testing::ScriptedMessages;

class LRCWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options.outputFolder = folder.Path();
    options.nameTemplate = kDefaultLRCNameTemplate;
    options.gapLines = true;
  }
  // Track 01 of the example disc with `cues`, written at Finish.
  void WriteTrack(const std::vector<Cue>& cues) {
    LRCWriter writer(options);
    writer.BeginDisc(ExampleDisc(), ExampleOptions());
    writer.BeginTrack(ExampleDisc(), {"01", "T", "", ""}, ExampleOptions());
    for (const Cue& cue : cues) writer.AddCue(cue);
    writer.Finish();
  }
  // The lines of track 01 after its header, each LF seen as "|".
  std::string Body() {
    std::string bytes = folder.Read("First Album\\01 T.lrc");
    std::string body = bytes.substr(bytes.find('\n', bytes.find(kProgramVersionText)) + 1);
    std::replace(body.begin(), body.end(), '\n', '|');
    return body;
  }

  testing::TestFolder folder;
  LRCOptions options;
  ScriptedMessages messages;
};

std::string Header(const char* title) {
  return std::string(u8"[ti:") + title + "]\n[ar:Sample Artist]\n[al:First Album]\n[by:Data Team]\n" +
         u8"[re:るびてか " + kProgramVersionText + "]\n";
}

// UTF-8 lines end in LF alone; Shift-JIS ones, for old Windows players, in
// CR LF.
TEST_F(LRCWriterTest, WritesTheWorkedExampleInUtf8AndInShiftJis) {
  const std::string first = Header("Morning Song") + u8"[00:12.34]はじめの一行\n[00:15.67]つぎの一行\n[00:28.90]\n";
  const std::string second = Header("Rain?") + u8"[00:05.00]雨の一行\n[00:09.80]\n[01:01.23]おわりの一行\n[01:06.00]\n";
  {
    LRCWriter writer(options);
    ASSERT_TRUE(PlayExampleDisc(writer));
    EXPECT_EQ(folder.Read("First Album\\01 Morning Song.lrc"), first);
    EXPECT_EQ(folder.Read("First Album\\02 Rain？.lrc"), second);
    EXPECT_EQ(folder.EntryCount(), 1u);
    EXPECT_EQ(writer.FilesWritten(), 2u);
  }
  options.shiftJIS = true;
  LRCWriter writer(options);
  ASSERT_TRUE(PlayExampleDisc(writer));
  EXPECT_EQ(folder.Read("First Album\\01 Morning Song.lrc"),
            "[ti:Morning Song]\r\n[ar:Sample Artist]\r\n[al:First Album]\r\n[by:Data Team]\r\n[re:るびてか " +
                ReadProgramVersion() + "]\r\n[00:12.34]はじめの一行\r\n[00:15.67]つぎの一行\r\n[00:28.90]\r\n");
  EXPECT_TRUE(messages.shown.empty());
}

// The template's folders are made as the files are written, level by level;
// a template without them puts every file in the output folder.
TEST_F(LRCWriterTest, MakesTheFoldersOfTheTemplate) {
  options.nameTemplate = "{artist}\\\\{album}\\{disc}-{track}";
  LRCWriter writer(options);
  ASSERT_TRUE(PlayExampleDisc(writer));
  EXPECT_EQ(folder.Read("Sample Artist\\First Album\\AB01-02.lrc").substr(0, 11), "[ti:Rain?]\n");
  EXPECT_EQ(folder.Read("Sample Artist\\First Album\\AB01-01.lrc").substr(0, 18), "[ti:Morning Song]\n");

  testing::TestFolder flat;
  options.outputFolder = flat.Path() + "\\";
  options.nameTemplate = "{title}";
  LRCWriter flatWriter(options);
  ASSERT_TRUE(PlayExampleDisc(flatWriter));
  EXPECT_EQ(flat.EntryCount(), 2u);
  EXPECT_NE(flat.Read("Rain？.lrc").find(u8"[01:01.23]おわりの一行"), std::string::npos);
}

TEST_F(LRCWriterTest, LinesInTimeOrderWithGapsWhereTheWordsPause) {
  const struct {
    const char* name;
    std::vector<Cue> cues;
    const char* body;
  } cases[] = {
      {"out of order, equal starts stable",
       {{"500", "600", "c"}, {"100", "200", "a"}, {"300", "400", "b1"}, {"300", "400", "b2"}},
       "[00:01.00]a|[00:02.00]|[00:03.00]b1|[00:03.00]b2|[00:04.00]|[00:05.00]c|[00:06.00]|"},
      {"overlapping and touching",
       {{"100", "350", "a"}, {"300", "500", "b"}, {"500", "700", "c"}},
       "[00:01.00]a|[00:03.00]b|[00:05.00]c|[00:07.00]|"},
      {"100 minutes and more",
       {{"599999", "600000", "x"}, {"600000", "612345", "y"}},
       "[99:59.99]x|[100:00.00]y|[102:03.45]|"},
      {"empty lyric lines and a cue of no length",
       {{"0", "100", ""}, {"200", "200", "z"}},
       "[00:00.00]|[00:01.00]|[00:02.00]z|[00:02.00]|"},
      {"an end before its own start gets no gap line", {{"900", "100", "w"}}, "[00:09.00]w|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTrack(c.cues);
    EXPECT_EQ(Body(), c.body);
  }
  options.gapLines = false;
  WriteTrack(cases[0].cues);
  EXPECT_EQ(Body(), "[00:01.00]a|[00:03.00]b1|[00:03.00]b2|[00:05.00]c|");
}

// Header tags stand only where they have a value; the disc's own artist is
// the track's.
TEST_F(LRCWriterTest, HeaderTagsOnlyWithValues) {
  DiscInfo disc = ExampleDisc();
  disc.title = "";
  disc.artist = "Guest";
  FormatOptions common = ExampleOptions();
  common.dsmpPresenter = "";
  LRCWriter writer(options);
  writer.BeginDisc(disc, common);
  writer.BeginTrack(disc, {"01", "", "", ""}, common);
  writer.AddCue({"100", "200", "a"});
  writer.Finish();
  EXPECT_EQ(folder.Read("AB01\\01 01.lrc"),
            std::string("[ar:Guest]\n[re:") + u8"るびてか " + kProgramVersionText + "]\n[00:01.00]a\n[00:02.00]\n");
}

TEST_F(LRCWriterTest, ATrackWithoutCuesLeavesItsFileAlone) {
  options.nameTemplate = "{disc}_{track}";
  folder.Write("AB01_01.lrc", "kept");
  folder.Write("AB01_02.lrc", "older and longer content than the new file");
  LRCWriter writer(options);
  writer.BeginDisc(ExampleDisc(), ExampleOptions());
  writer.BeginTrack(ExampleDisc(), {"01", "Instrumental", "", ""}, ExampleOptions());
  writer.BeginTrack(ExampleDisc(), {"02", "Song", "", ""}, ExampleOptions());
  writer.AddCue({"100", "200", "new"});
  writer.Finish();
  EXPECT_EQ(folder.Read("AB01_01.lrc"), "kept");
  EXPECT_EQ(folder.Read("AB01_02.lrc").substr(0, 10), "[ti:Song]\n");
  EXPECT_EQ(writer.FilesWritten(), 1u);
}

// A text without a UTF-8 form fails at its cue (the interpreter then names
// the data file and line); nothing becomes "?". The track's earlier cues are
// still written when the writer goes.
TEST_F(LRCWriterTest, ATextThatDoesNotConvertFailsItsCue) {
  options.nameTemplate = "{disc}_{track}";
  {
    LRCWriter writer(options);
    writer.BeginDisc(ExampleDisc(), ExampleOptions());
    writer.BeginTrack(ExampleDisc(), {"01", "", "", ""}, ExampleOptions());
    writer.AddCue({"100", "200", "good"});
    try {
      writer.AddCue({"300", "400", "ab\x85\x40"});
      FAIL() << "converted";
    } catch (const EngineError& error) {
      EXPECT_EQ(std::string(error.what()), "「ab\x85\x40」の 3 バイト目（85 40）は UTF-8 に変換できる文字ではありません");
    }
    writer.BeginTrack(ExampleDisc(), {"02", "\xA0", "", ""}, ExampleOptions());
    EXPECT_THROW(writer.AddCue({"300", "400", "fine"}), EngineError) << "the title does not convert";
  }
  EXPECT_EQ(folder.Read("AB01_01.lrc").find("?"), std::string::npos);
  EXPECT_NE(folder.Read("AB01_01.lrc").find("[00:01.00]good\n[00:02.00]\n"), std::string::npos);
  EXPECT_FALSE(FileExists(folder / "AB01_02.lrc"));

  options.shiftJIS = true;
  options.nameTemplate = kDefaultLRCNameTemplate;
  WriteTrack({{"100", "200", "ab\x85\x40"}});
  EXPECT_EQ(Body(), "[00:01.00]ab\x85\x40\r|[00:02.00]\r|") << "Shift-JIS is written byte for byte";
}

// Names from the data file that would leave the output folder are refused
// before anything is made; a folder that cannot be made is named.
TEST_F(LRCWriterTest, RefusesNamesOutsideAndReportsFoldersNotMade) {
  LRCWriter writer(options);
  DiscInfo disc = ExampleDisc();
  disc.title = "..\\..";
  writer.BeginDisc(disc, ExampleOptions());
  writer.BeginTrack(disc, {"01", "x", "", ""}, ExampleOptions());
  writer.AddCue({"100", "200", "a"});
  try {
    writer.Finish();
    FAIL() << "written";
  } catch (const EngineError& error) {
    EXPECT_NE(std::string(error.what()).find("出力フォルダの外を指す名前です"), std::string::npos);
  }
  EXPECT_EQ(folder.EntryCount(), 0u);

  folder.Write("First Album", "a file where the folder would go");
  LRCWriter blocked(options);
  blocked.BeginDisc(ExampleDisc(), ExampleOptions());
  blocked.BeginTrack(ExampleDisc(), {"01", "x", "", ""}, ExampleOptions());
  blocked.AddCue({"100", "200", "a"});
  try {
    blocked.Finish();
    FAIL() << "written";
  } catch (const EngineError& error) {
    EXPECT_EQ(std::string(error.what()), "フォルダ「" + ShownPath(folder / "First Album") + "」\nは作成できませんでした");
  }
}

// The audio files of each track by its number, as the music library's match
// would confirm them; it notes the LRC files left alone and the texts handed
// on for the audio files' tags.
class TracksAudio final : public AudioFilesOfTracks {
 public:
  std::vector<NativePath> AudioFilesOf(const DiscInfo&, const TrackInfo& track) const override {
    auto found = files.find(track.number);
    return found == files.end() ? std::vector<NativePath>() : found->second;
  }
  std::vector<ImagePlace> ImagesOf(const DiscInfo&, const TrackInfo& track) const override {
    auto found = images.find(track.number);
    return found == images.end() ? std::vector<ImagePlace>() : found->second;
  }
  void LeftAlone(const NativePath& lrcFile) override { leftAlone.push_back(lrcFile); }
  void WriteLyricsTag(const NativePath& audioFile, const std::string& utf8Text) override {
    tags.emplace_back(audioFile, utf8Text);
  }

  std::map<std::string, std::vector<NativePath>> files;
  std::map<std::string, std::vector<ImagePlace>> images;
  std::vector<NativePath> leftAlone;
  std::vector<std::pair<NativePath, std::string>> tags;
};

// Beside an audio file, the LRC file takes the audio file's own name, also
// one that Shift-JIS cannot write, with the same text as in the folder; a
// track kept twice (FLAC and MP3) gets both.
TEST_F(LRCWriterTest, WritesBesideEachAudioFileUnderItsOwnName) {
  namespace fs = std::filesystem;
  const fs::path flac = folder.Native() / fs::u8path(u8"01 - Morning Song \u2661.flac");
  const fs::path mp3 = folder.Native() / fs::u8path(u8"mp3 copy.of.01.mp3");
  const fs::path rain = folder.Native() / fs::u8path(u8"02 \u3042\u3099.m4a");  // NFD kana
  TracksAudio audio;
  audio.files = {{"01", {flac, mp3}}, {"02", {rain}}};
  options.audioFiles = &audio;
  {
    LRCWriter writer(options);
    ASSERT_TRUE(PlayExampleDisc(writer));
    EXPECT_EQ(writer.FilesWritten(), 5u) << "two in the folder, three beside audio files";
  }
  const std::string first = folder.Read("First Album\\01 Morning Song.lrc");
  EXPECT_EQ(first.substr(0, 17), "[ti:Morning Song]");
  for (fs::path lrc : {fs::path(flac).replace_extension(".lrc"), fs::path(mp3).replace_extension(".lrc")}) {
    std::string bytes;
    ASSERT_TRUE(CurrentFileSystem().ReadIfPresentAt(lrc, bytes));
    EXPECT_EQ(bytes, first) << lrc;
  }
  EXPECT_TRUE(fs::is_regular_file(folder.Native() / fs::u8path(u8"02 \u3042\u3099.lrc")));
  EXPECT_TRUE(fs::is_regular_file(folder.Native() / "mp3 copy.of.01.lrc"));
  EXPECT_TRUE(audio.leftAlone.empty());

  // Without a folder of their own, only the files beside the audio files.
  options.outputFolder.clear();
  fs::remove_all(folder.Native() / "First Album");
  LRCWriter besideOnly(options);
  ASSERT_TRUE(PlayExampleDisc(besideOnly));
  EXPECT_EQ(besideOnly.FilesWritten(), 3u);
  EXPECT_FALSE(fs::exists(folder.Native() / "First Album"));
}

// The tracks of an album kept in one file (an image) go into one LRC file
// beside it once their disc is done, each shifted to where it starts in the
// image and each ending in a gap line, gap lines or not: at its last cue's
// end, or where the next track starts if that comes first. Its tag gets
// the same text.
TEST_F(LRCWriterTest, AnImageGetsEveryTracksLinesOnceItsDiscIsDone) {
  options.outputFolder.clear();
  options.gapLines = false;
  options.lyricsInTags = true;
  const NativePath image = folder.Native() / "album.flac";
  const NativePath lrc = folder.Native() / "album.lrc";
  TracksAudio audio;
  audio.images = {{"01", {{image, 0, 1000}}}, {"02", {{image, 1000, -1}}}};
  options.audioFiles = &audio;
  LRCWriter writer(options);
  writer.BeginDisc(ExampleDisc(), ExampleOptions());
  writer.BeginTrack(ExampleDisc(), {"01", "One", "", ""}, ExampleOptions());
  writer.AddCue({"500", "1200", "b"});  // its end past the next track's start
  writer.AddCue({"100", "400", "a"});
  writer.BeginTrack(ExampleDisc(), {"02", "Two", "", ""}, ExampleOptions());
  writer.AddCue({"50", "300", "c"});
  DiscInfo next = ExampleDisc();
  next.key = "AB02";
  writer.BeginDisc(next, ExampleOptions());
  EXPECT_FALSE(std::filesystem::exists(lrc)) << "the disc is not done until the next one's first track";
  writer.BeginTrack(next, {"01", "Else", "", ""}, ExampleOptions());
  const std::string expected = Header("First Album") + "[00:01.00]a\n[00:05.00]b\n[00:10.00]\n[00:10.50]c\n[00:13.00]\n";
  std::string bytes;
  EXPECT_TRUE(CurrentFileSystem().ReadIfPresentAt(lrc, bytes));
  EXPECT_EQ(bytes, expected);
  ASSERT_EQ(audio.tags.size(), 1u);
  EXPECT_EQ(audio.tags[0], std::make_pair(image, expected));
  writer.Finish();
  EXPECT_EQ(audio.tags.size(), 1u) << "written once";
}

// An LRC file that a user made by hand is kept, and reported, unless every
// one is to be replaced; one that this program wrote, in either encoding,
// and an empty one are replaced.
TEST_F(LRCWriterTest, BesideAudioFilesOnlyItsOwnLRCFilesAreReplaced) {
  namespace fs = std::filesystem;
  options.outputFolder.clear();
  struct Case {
    const char* existing;
    bool replaceOthers;
    bool replaced;
  } const cases[] = {
      {"[ar:me]\n[00:01.00]typed by hand\n", false, false},
      {"[ar:me]\n[00:01.00]typed by hand\n", true, true},
      {"[re:other 1.0]\n[00:01.00]x\n", false, false},
      {"[ti:x]\n[00:01.00][re:\xE3\x82\x8B\xE3\x81\xB3\xE3\x81\xA6\xE3\x81\x8B 1]\n", false, false},
      {"[ti:x]\n[re:\xE3\x82\x8B\xE3\x81\xB3\xE3\x81\xA6\xE3\x81\x8B 1.0.0.1]\n", false, true},
      {"[ti:x]\r\n[re:\x82\xE9\x82\xD1\x82\xC4\x82\xA9 1.0.0.1]\r\n", false, true},
      {"", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.existing);
    options.replaceOthers = c.replaceOthers;
    folder.Write("song.lrc", c.existing);
    TracksAudio audio;
    audio.files = {{"01", {folder.Native() / "song.flac"}}};
    options.audioFiles = &audio;
    WriteTrack({{"100", "200", "new"}});
    EXPECT_EQ(folder.Read("song.lrc") != c.existing, c.replaced);
    EXPECT_EQ(audio.leftAlone, c.replaced ? std::vector<NativePath>() : std::vector<NativePath>{folder.Native() / "song.lrc"});
  }
}

// What cannot be written beside an audio file is named, and fails the track
// as a file in the folder does.
TEST_F(LRCWriterTest, BesideAudioFilesARefusalNamesTheFile) {
  options.outputFolder.clear();
  ASSERT_TRUE(CurrentFileSystem().MakeFolder(folder / "taken.lrc"));
  TracksAudio audio;
  audio.files = {{"01", {folder.Native() / "taken.mp3"}}};
  options.audioFiles = &audio;
  try {
    WriteTrack({{"100", "200", "a"}});
    FAIL() << "written";
  } catch (const EngineError& error) {
    EXPECT_EQ(std::string(error.what()), CannotWriteNativeMessage(folder.Native() / "taken.lrc"));
    EXPECT_NE(std::string(error.what()).find("taken.lrc"), std::string::npos);
  }
}

// Where the lyrics also go into the tags, each audio file's tag gets the
// track's text in UTF-8 with LF line ends, whatever the LRC files'
// encoding, also where its LRC file was left alone; otherwise none does.
TEST_F(LRCWriterTest, BesideAudioFilesTheTagsGetTheTextInUtf8) {
  options.outputFolder.clear();
  for (bool shiftJIS : {false, true}) {
    for (bool lyricsInTags : {false, true}) {
      SCOPED_TRACE(std::to_string(shiftJIS) + std::to_string(lyricsInTags));
      folder.Write("kept.lrc", "[ti:typed by hand]\n");
      TracksAudio audio;
      audio.files = {{"01", {folder.Native() / "song.flac", folder.Native() / "kept.mp3"}}};
      options.audioFiles = &audio;
      options.shiftJIS = shiftJIS;
      options.lyricsInTags = lyricsInTags;
      WriteTrack({{"100", "250", "\x89\xCC"}, {"300", "400", "x"}});  // 歌
      ASSERT_EQ(audio.leftAlone.size(), 1u);
      if (!lyricsInTags) {
        EXPECT_TRUE(audio.tags.empty());
        continue;
      }
      ASSERT_EQ(audio.tags.size(), 2u);
      EXPECT_EQ(audio.tags[0].first, folder.Native() / "song.flac");
      EXPECT_EQ(audio.tags[1].first, folder.Native() / "kept.mp3");
      const std::string& text = audio.tags[0].second;
      EXPECT_EQ(audio.tags[1].second, text);
      EXPECT_NE(text.find("]\xE6\xAD\x8C\n[00:02.50]\n"), std::string::npos) << text;
      EXPECT_EQ(text.find('\r'), std::string::npos);
      EXPECT_TRUE(WrittenByThisProgram(text));
    }
  }
}

}  // namespace
}  // namespace rbtk
