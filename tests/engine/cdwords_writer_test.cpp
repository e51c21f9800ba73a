/*
 * Feeds the CD-Words writer a disc through BeginDisc, BeginTrack, AddCue and Finish, then compares
 * the files left in a scratch folder byte for byte. Output goes two ways: a lyric file named after
 * the disc's key, and an entry in the player's settings file that points to it. The fixture owns
 * the IniFile the entries go into and the writer shares it, so the tests call UpdateFile before
 * they look for new entries on disk. One table checks separately how the folder part of an entry
 * is derived.
 */
#include "cdwords_writer.h"

#include <gtest/gtest.h>

#include "example_disc.h"
#include "test_folder.h"

namespace rbtk {
namespace {

using testing::ExampleDisc;
using testing::ExampleOptions;
using testing::PlayExampleDisc;

// Ends inside [WordsFile], so a new entry lands at the very end and the tests can expect this text
// plus the added lines. The entry already there must survive.
constexpr const char kInstalledIni[] = "[CD-Words]\r\nPosition=10,10\r\n[WordsFile]\r\nFFFF0000=Old\\X\r\n";

constexpr const char kExampleWordsFile[] =
    "[CD-Words]\r\n"
    "Version=1.00\r\n"
    "[Info]\r\n"
    "Title=First Album\r\n"
    "Artist=Sample Artist\r\n"
    "[Title]\r\n"
    "01=Morning Song\r\n"
    "02=Rain?\r\n"
    "[Words01]\r\n"
    "001=1234,1567,はじめの一行\r\n"
    "002=1567,2890,つぎの一行\r\n"
    "[Words02]\r\n"
    "001=500,980,雨の一行\r\n"
    "002=6123,6600,おわりの一行\r\n";

// CD-Words installed in CDWords\ with its settings file; lyrics go to
// CDWords\Lyrics.
class CDWordsWriterTest : public ::testing::Test {
 protected:
  // Writing the placeholder makes the Lyrics folder exist before a writer runs.
  void SetUp() override {
    folder.Write("CDWords\\CDWords.ini", kInstalledIni);
    folder.Write("CDWords\\Lyrics\\placeholder", "");
    options.cdwordsPath = folder / "CDWords";
    options.outputFolder = folder / "CDWords\\Lyrics";
  }
  testing::TestFolder folder;
  CDWordsOptions options;
  // Built with the fixture, before SetUp has written the file it names, so its content cannot come
  // from the moment of construction. It must also stay declared after folder, which its
  // initializer uses.
  IniFile cdwordsIni{folder / "CDWords\\CDWords.ini"};
};

TEST_F(CDWordsWriterTest, WritesTheWorkedExample) {
  CDWordsWriter writer(options, cdwordsIni);
  ASSERT_TRUE(PlayExampleDisc(writer));
  EXPECT_EQ(folder.Read("CDWords\\Lyrics\\AB01.dat"), kExampleWordsFile);
  // The entry waits for the settings file's owner to put it on disk.
  EXPECT_EQ(folder.Read("CDWords\\CDWords.ini"), kInstalledIni);
  cdwordsIni.UpdateFile();
  EXPECT_EQ(folder.Read("CDWords\\CDWords.ini"),
            std::string(kInstalledIni) + "7A0B3C11=Lyrics\\AB01\r\n");
  EXPECT_EQ(writer.FilesWritten(), 1u);
}

// The expected values follow from a plain text comparison: add "\" to both paths, and if the first
// then begins the second, cut it off. That is why "CDWordsX" is not inside "CDWords", and why a
// "\" already at the end of the CD-Words path leaves the full path standing.
TEST(WordsFolderTest, IsRelativeOnlyInsideTheCDWordsFolder) {
  const struct {
    const char* cdwords;
    const char* data;
    const char* words;
  } cases[] = {
      {"C:\\CDWords", "C:\\CDWords\\Lyrics", "Lyrics\\"},
      {"C:\\CDWords", "C:\\CDWords", ""},
      {"C:\\CDWords", "D:\\Lyrics", "D:\\Lyrics\\"},
      {"C:\\CDWords\\", "C:\\CDWords\\Lyrics", "C:\\CDWords\\Lyrics\\"},
      {"C:\\CDWords\\CDWords.ini", "C:\\CDWords\\Lyrics", "C:\\CDWords\\Lyrics\\"},
      {"C:\\CDWords", "C:\\CDWords\\Lyrics\\", "Lyrics\\\\"},
      {"C:\\CDWords", "C:\\CDWordsX\\Lyrics", "C:\\CDWordsX\\Lyrics\\"},
      {"C:\\CDWords", "c:\\cdwords\\Lyrics", "c:\\cdwords\\Lyrics\\"},  // letter case counts
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WordsFolder(c.cdwords, c.data), c.words) << c.cdwords << " | " << c.data;
  }
}

// Keys already present keep their place, new keys go to the end of their section and new sections
// to the end of the file. So 02 follows 03, and cue 003 stays because the new track has two cues.
TEST_F(CDWordsWriterTest, UpdatesAnExistingLyricFileInPlace) {
  folder.Write("CDWords\\Lyrics\\AB01.dat",
               "; notes of the user\r\n"
               "[Info]\r\nTitle=Old Title\r\nArtist=Old Artist\r\nGenre=Pop\r\n"
               "[Title]\r\n01=Old Song\r\n03=Dropped Song\r\n"
               "[Words01]\r\n001=1,2,old one\r\n002=3,4,old two\r\n003=5,6,old three\r\n");
  CDWordsWriter writer(options, cdwordsIni);
  ASSERT_TRUE(PlayExampleDisc(writer));
  EXPECT_EQ(folder.Read("CDWords\\Lyrics\\AB01.dat"),
            "; notes of the user\r\n"
            "[Info]\r\nTitle=First Album\r\nArtist=Sample Artist\r\nGenre=Pop\r\n"
            "[Title]\r\n01=Morning Song\r\n03=Dropped Song\r\n02=Rain?\r\n"
            "[Words01]\r\n001=1234,1567,はじめの一行\r\n002=1567,2890,つぎの一行\r\n003=5,6,old three\r\n"
            "[CD-Words]\r\nVersion=1.00\r\n"
            "[Words02]\r\n001=500,980,雨の一行\r\n002=6123,6600,おわりの一行\r\n");
}

// The first two discs share an ID, so AB02 takes over the entry of AB01, though each keeps its own
// lyric file. An empty ID still gives an entry, with nothing before the "=". Finish is called
// once, after the last disc, yet all three files count.
TEST_F(CDWordsWriterTest, EntriesOfDiscsSharingAnIdOrHavingNone) {
  CDWordsWriter writer(options, cdwordsIni);
  DiscInfo first = ExampleDisc();
  DiscInfo second = ExampleDisc();
  second.key = "AB02";
  DiscInfo withoutId = ExampleDisc();
  withoutId.key = "AB03";
  withoutId.cdwordsId.clear();
  for (const DiscInfo& disc : {first, second, withoutId}) {
    ASSERT_TRUE(writer.BeginDisc(disc, ExampleOptions()));
    writer.BeginTrack(disc, {"01", "Instrumental", "", ""}, ExampleOptions());
  }
  writer.Finish();
  cdwordsIni.UpdateFile();
  EXPECT_EQ(folder.Read("CDWords\\CDWords.ini"),
            std::string(kInstalledIni) + "7A0B3C11=Lyrics\\AB02\r\n=Lyrics\\AB03\r\n");
  // A track without lyrics has its title and no Words section.
  EXPECT_EQ(folder.Read("CDWords\\Lyrics\\AB03.dat"),
            "[CD-Words]\r\nVersion=1.00\r\n[Info]\r\nTitle=First Album\r\nArtist=Sample Artist\r\n"
            "[Title]\r\n01=Instrumental\r\n");
  EXPECT_EQ(writer.FilesWritten(), 3u);
}

// Ordinals are padded to three digits at least, so 999 is followed by 1000 and nothing wraps or is
// cut.
TEST_F(CDWordsWriterTest, CueOrdinalsRunPast999AndRestartWithEachTrack) {
  CDWordsWriter writer(options, cdwordsIni);
  writer.BeginDisc(ExampleDisc(), ExampleOptions());
  writer.BeginTrack(ExampleDisc(), {"01", "Long", "", ""}, ExampleOptions());
  for (int i = 0; i < 1000; ++i) writer.AddCue({"1", "2", "x"});
  writer.BeginTrack(ExampleDisc(), {"02", "Short", "", ""}, ExampleOptions());
  writer.AddCue({"1", "2", "y"});
  writer.Finish();
  std::string words = folder.Read("CDWords\\Lyrics\\AB01.dat");
  EXPECT_NE(words.find("[Words01]\r\n001=1,2,x\r\n002="), std::string::npos);
  EXPECT_NE(words.find("\r\n999=1,2,x\r\n1000=1,2,x\r\n[Words02]\r\n001=1,2,y\r\n"), std::string::npos);
}

}  // namespace
}  // namespace rbtk
