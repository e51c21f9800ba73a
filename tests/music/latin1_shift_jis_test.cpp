// Shift-JIS in fields marked Latin-1: which texts are read as Japanese, the
// scan of real MP3 files that old Japanese tag editors could have written
// (shift_jis_mp3), and their tags kept byte for byte, as mutagen reads them,
// when the lyrics are written.
#include "latin1_shift_jis.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "audio_file_reader.h"
#include "ffmpeg_output.h"
#include "lyrics_tag.h"
#include "test_folder.h"

namespace rbtk {
namespace {

using testing::CommandOutput;
using testing::ShellQuoted;
using testing::TestFolder;

TEST(Latin1ShiftJis, OnlyJapaneseTextIsReadAsShiftJis) {
  const struct {
    const char* bytes;
    std::optional<std::string> japanese;
  } kCases[] = {
      {"\x82\xCD\x82\xB6\x82\xDC\x82\xE8\x82\xCC\x8A\x43", u8"はじまりの海"},
      {"\x8D\xF7", u8"桜"},                                        // one ideograph, all of the text
      {"\xB6\xDE\xDD\xC0\xDE\xD1", u8"ｶﾞﾝﾀﾞﾑ"},                     // half-width katakana in a row
      {"Disc 1 \x83\x4A\x83\x74\x83\x46", u8"Disc 1 カフェ"},
      {"Pok\xE9mon", std::nullopt},     // "\xE9m" is an ideograph, in a Latin text
      {"\xC9T\xC9", std::nullopt},      // ÉTÉ: half-width katakana, none beside another
      {"Caf\xE9", std::nullopt},        // a lead byte at the end
      {"Beyonc\xE9 X", std::nullopt},   // a lead byte before a space
      {"Sigur R\xF3s", std::nullopt},   // the private use area
      {"\x88\x9F", u8"亜"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.bytes);
    EXPECT_EQ(JapaneseInLatin1(test.bytes), test.japanese);
  }
}

TEST(Latin1ShiftJis, OldJapaneseTagsMatchAndStayByteForByte) {
  TestFolder folder;
  const std::string tool = std::string(RBTK_SHIFT_JIS_MP3) + " ";
  ASSERT_EQ(std::system((tool + "make " + ShellQuoted(folder.Native("files").string())).c_str()), 0);

  AudioFile both;
  ASSERT_FALSE(ReadAudioFile(folder.Native("files/both.mp3"), both).has_value());
  EXPECT_EQ(both.title, u8"潮風のうた");
  EXPECT_EQ(both.album, u8"はじまりの海");
  EXPECT_EQ(both.albumArtist, u8"星野みなと");
  AudioFile onlyId3v1;
  ASSERT_FALSE(ReadAudioFile(folder.Native("files/id3v1.mp3"), onlyId3v1).has_value());
  EXPECT_EQ(onlyId3v1.title, u8"潮風のうた");
  EXPECT_EQ(onlyId3v1.album, u8"はじまりの海はじまりの海はじ1") << "cut at its 30th byte, in a character";

  const std::string frames = tool + "frames " + ShellQuoted(folder.Native("files/both.mp3").string());
  const std::string before = CommandOutput(frames);
  ASSERT_NE(before.find("TIT2 0092aa"), std::string::npos) << before;
  const std::string lrc = u8"[ti:潮風のうた]\n[re:るびてか 1.0]\n[00:00.50]波の音が\n";
  ASSERT_EQ(WriteLyricsTag(folder.Native("files/both.mp3"), lrc, LyricsTagOptions{true, false}, both.stamp),
            LyricsTagOutcome::Written);
  EXPECT_EQ(CommandOutput(frames), before);
}

}  // namespace
}  // namespace rbtk
