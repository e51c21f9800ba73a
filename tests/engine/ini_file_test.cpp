/*
 * Checks how IniFile reads, edits and writes back INI text, partly through tables that pair file
 * content with an expected value or expected bytes. An IniFile takes in the file on construction,
 * holds WriteString changes in memory, and puts them on disk in UpdateFile or its destructor, on
 * top of whatever the file holds by then. The sharing tests therefore change the file between
 * construction and that moment. The refusal and cost tests put an observing file system in place
 * of the native one, to refuse reads or to count how often the disk is reached.
 */
#include "ini_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine_error.h"
#include "file_system.h"
#include "test_folder.h"

namespace rbtk {
namespace {

using namespace std::string_literals;

// The arguments of one WriteString call, used both for writes that must succeed and for ones that
// must be rejected.
struct Write {
  std::string section;
  std::string key;
  std::string value;
};

// The writes go through one IniFile and a single UpdateFile, so `expected` is their combined
// result, compared byte for byte, line ends included.
struct WriteCase {
  const char* what;
  std::optional<std::string> existing;  // nothing: no file yet
  std::vector<Write> writes;
  std::string expected;
};

// A new key goes after the last key of the first section of that name, and a missing section goes
// to the end of the file. Names match whatever their letter case and surrounding blanks. Lines
// that are not written keep their bytes, except that a last line without a line end gets one when
// something follows it.
TEST(IniFileWriting, ChangesOnlyTheLinesItMust) {
  // Two cases traced. "[bad" has no closing bracket, so it counts as a key and n=v goes below it,
  // while NOEQ finds "  noeq  " and makes it "  noeq=w": leading blanks stay, trailing ones go. In
  // the last case ヂ is 83 61 and ア is 83 41, which differ only as "a" and "A" do; folding single
  // bytes would merge the two sections.
  const WriteCase cases[] = {
      {"new file", std::nullopt, {{"A", "k", "v"}, {"A", "k2", ""}}, "[A]\r\nk=v\r\nk2=\r\n"},
      {"new key after the last key, before blank lines and the next section's comment",
       "[A]\r\nx=1\r\n\r\n; about B\r\n\r\n[B]\r\ny=2\r\n",
       {{"A", "n", "v"}, {"B", "z", "3"}},
       "[A]\r\nx=1\r\nn=v\r\n\r\n; about B\r\n\r\n[B]\r\ny=2\r\nz=3\r\n"},
      {"a section without keys takes them right after its header",
       "[A] ; first\r\n; c\r\n\r\n[B]\r\n",
       {{"A", "n", "v"}},
       "[A] ; first\r\nn=v\r\n; c\r\n\r\n[B]\r\n"},
      {"lines without \"=\" are keys without a value",
       "[A]\r\n  noeq  \r\n[bad\r\n\r\n",
       {{"A", "n", "v"}, {"A", "NOEQ", "w"}},
       "[A]\r\n  noeq=w\r\n[bad\r\nn=v\r\n\r\n"},
      {"new section at the end, after text before the first section",
       "top\r\n[A]\r\nx=1",
       {{"B", "k", "v"}},
       "top\r\n[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
      {"new key after a last line without a line end",
       "[A]\r\nx=1",
       {{"A", "y", "2"}},
       "[A]\r\nx=1\r\ny=2\r\n"},
      {"existing key keeps its spelling and spacing",
       "[Sec]\r\n  MyKey  =  old value  \r\nz=1\r\n",
       {{" SEC ", "mykey", "new"}},
       "[Sec]\r\n  MyKey  =  new\r\nz=1\r\n"},
      {"empty value leaves nothing after \"=\"",
       "[A]\r\nk = old\r\n",
       {{"A", "k", ""}},
       "[A]\r\nk =\r\n"},
      {"a value where there was none", "[A]\r\nk=   \r\n", {{"A", "k", "v"}}, "[A]\r\nk=v\r\n"},
      {"values are written as they stand",
       "[A]\r\nk=\"a b\"\r\n",
       {{"A", "k", "c"}, {"A", "q", "'x'"}, {"A", "s", " lead"}},
       "[A]\r\nk=c\r\nq='x'\r\ns= lead\r\n"},
      {"an equal value changes nothing",
       "[A]\r\n k = v \r\n",
       {{"A", "K", "v"}},
       "[A]\r\n k = v \r\n"},
      {"the first of duplicate keys is the one written",
       "[A]\r\nk=1\r\nK=2\r\n",
       {{"A", "k", "9"}},
       "[A]\r\nk=9\r\nK=2\r\n"},
      {"the first of duplicate sections is the one written",
       "[A]\r\nx=1\r\n[B]\r\n[a]\r\nx=2\r\n",
       {{"a", "y", "3"}, {"A", "X", "4"}},
       "[A]\r\nx=4\r\ny=3\r\n[B]\r\n[a]\r\nx=2\r\n"},
      {"other line ends stay, written lines end with CR LF",
       "[A]\nx=1\n\n[B]\r",
       {{"A", "y", "2"}, {"B", "z", "3"}},
       "[A]\nx=1\ny=2\r\n\n[B]\rz=3\r\n"},
      {"NUL bytes and text before the first section stay",
       "Data \0 before\r\n[s]\r\n"s,
       {{"s", "k", "v"}},
       "Data \0 before\r\n[s]\r\nk=v\r\n"s},
      {"Japanese names with 5C, 5D and 7C second bytes",
       "[ゾ]\r\nk=1\r\n[表]\r\nポ=1\r\n",
       {{"表", "ポ", "新しい値"}, {"ゾ", "k", "2"}, {"ソ", "能", "十"}},
       "[ゾ]\r\nk=2\r\n[表]\r\nポ=新しい値\r\n[ソ]\r\n能=十\r\n"},
      {"writes that go back and forth between sections and spellings of one",
       std::nullopt,
       {{"A", "x", "1"}, {" a ", "y", "2"}, {"A", "z", "3"}, {"B", "k", "v"}, {"a", "w", "4"}, {"B", "K", "u"}},
       "[A]\r\nx=1\r\ny=2\r\nz=3\r\nw=4\r\n[B]\r\nk=u\r\n"},
      {"second bytes are not letters to fold",
       "[ヂ]\r\nテ=1\r\n",
       {{"ア", "k", "2"}, {"ヂ", "ウ", "3"}},
       "[ヂ]\r\nテ=1\r\nウ=3\r\n[ア]\r\nk=2\r\n"},
  };
  for (const WriteCase& c : cases) {
    testing::TestFolder folder;
    // Without `existing` the IniFile opens a path where there is no file, which is how the
    // creation cases start.
    if (c.existing) folder.Write("t.ini", *c.existing);
    IniFile ini(folder / "t.ini");
    for (const Write& w : c.writes) ini.WriteString(w.section, w.key, w.value);
    // The file is read back while `ini` is still alive, so the bytes compared come from this call
    // and not from the destructor.
    ini.UpdateFile();
    EXPECT_EQ(folder.Read("t.ini"), c.expected) << c.what;
  }
}

// One lookup in a file holding exactly `content`. The marker "<default>" occurs in no content, so
// a missing key can be told from one whose value is empty, such as a="".
struct ReadCase {
  std::string content;
  std::string section;
  std::string key;
  std::string expected;  // "<default>" when the key is missing
};

// A lookup settles on the first match. With [A] and a later [a], the key `only` of the second is
// not found, and a bare line "k" hides the "k=1" below it.
TEST(IniFileReading, FollowsTheProfileFunctions) {
  // Blanks around a value go first, then one matching pair of quotes, so = " s "  gives " s " with
  // its inner blanks. The last "]" of a line closes the header: "[a]b]" names section a]b. In
  // "[a]ゾ" the last 5D byte is the second half of ゾ, so the section is a.
  const ReadCase cases[] = {
      {"[Sec]\r\nKey=v\r\n", "sEC", "kEY", "v"},
      {"  [ Sec ]  \r\n  key  =  a b  \r\n", " Sec ", " key ", "a b"},
      {"[Q]\r\na=\"x\"\r\n", "Q", "a", "x"},
      {"[Q]\r\na='y'\r\n", "Q", "a", "y"},
      {"[Q]\r\na=\"z'\r\n", "Q", "a", "\"z'"},
      {"[Q]\r\na=\"\r\n", "Q", "a", "\""},
      {"[Q]\r\na=\"\"\r\n", "Q", "a", ""},
      {"[Q]\r\na= \" s \" \r\n", "Q", "a", " s "},
      {"[Q]\r\na=b=c\r\n", "Q", "a", "b=c"},
      {"[Q]\r\na=　v　\r\n", "Q", "a", "　v　"},  // an ideographic space is no space
      {"[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
      {"[A]\r\nk=1\r\n[a]\r\nk=2\r\nonly=3\r\n", "a", "k", "1"},
      {"[A]\r\nk=1\r\n[a]\r\nk=2\r\nonly=3\r\n", "a", "only", "<default>"},
      {"[A]\r\nk=1\r\n", "A", "missing", "<default>"},
      {"[A]\r\nk=1\r\n", "B", "k", "<default>"},
      {"k=before\r\n[S]\r\n", "", "k", "<default>"},
      {"k=before\r\n[]\r\nk=empty\r\n", "", "k", "empty"},
      {"[S]\r\n;x=1\r\n", "S", ";x", "<default>"},
      {"[S]\r\nnoeq\r\n", "S", "noeq", "<default>"},
      {"[S]\r\nk\r\nk=1\r\n", "S", "k", "<default>"},
      {"[S]\r\n=nameless\r\n", "S", "", "nameless"},
      {"[A]\nx=1\r[B]\ry=2", "B", "y", "2"},
      {"[H] tail\r\nk=1\r\n", "H", "k", "1"},
      {"[a]b]\r\nk=1\r\n", "a]b", "k", "1"},
      {"[a]ゾ\r\nk=1\r\n", "a", "k", "1"},
      {"[S]\r\n[ゾ\r\nk=1\r\n", "S", "k", "1"},
      {"[ゾ]\r\nk=1\r\n", "ゾ", "k", "1"},
      {"[表]\r\nポ=2\r\n", "表", "ポ", "2"},
      {"[ヂ]\r\nk=1\r\n", "ア", "k", "<default>"},
      {"[S]\r\nテ=1\r\n", "S", "ウ", "<default>"},
  };
  for (const ReadCase& c : cases) {
    testing::TestFolder folder;
    folder.Write("t.ini", c.content);
    IniFile ini(folder / "t.ini");
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected)
        << c.content << " [" << c.section << "] " << c.key;
  }
}

TEST(IniFileReading, SectionKeysAreNameValueLinesOfTheFirstSection) {
  testing::TestFolder folder;
  folder.Write("CDWords.ini",
               "[CD-Words]\r\n\r\n; none\r\n[S]\r\n; c\r\nA=1\r\nnoeq\r\nb = 2\r\na=3\r\n"
               "[T]\r\nc=4\r\n[s]\r\nd=5\r\n");
  IniFile ini(folder / "CDWords.ini");
  // A section holding only blank lines and a comment answers the same as a section that does not
  // exist.
  EXPECT_TRUE(ini.ReadSectionKeys("CD-Words").empty());
  EXPECT_TRUE(ini.ReadSectionKeys("missing").empty());
  // noeq has no "=", a=3 repeats A in another letter case, and d=5 stands in a second section of
  // the same name; that leaves A and b, in file order and in their first spelling.
  EXPECT_EQ(ini.ReadSectionKeys("s"), (std::vector<std::string>{"A", "b"}));
  ini.WriteString("cd-words", "Folder", "C:\\歌詞");
  // The key is listed although UpdateFile has not run: pending writes count for this function as
  // well.
  EXPECT_EQ(ini.ReadSectionKeys("CD-Words"), std::vector<std::string>{"Folder"});
}

TEST(IniFileReading, MissingFileReadsEmptyAndOwnWritesShowBeforeTheDisk) {
  testing::TestFolder folder;
  // Declared after the folder, so it is destroyed first and its destructor can still write the
  // pending key there.
  IniFile ini(folder / "t.ini");
  EXPECT_EQ(ini.ReadString("A", "k", "d"), "d");
  ini.WriteString("A", "k", "v");
  EXPECT_EQ(ini.ReadString("a", "K", "d"), "v");
  EXPECT_EQ(folder.EntryCount(), 0u) << "a write reached the disk before UpdateFile";
  EXPECT_EQ(ini.Path(), folder / "t.ini");
}

TEST(IniFileSharing, ChangesOfAnotherProgramSurviveOurWrites) {
  testing::TestFolder folder;
  folder.Write("t.ini", "[A]\r\nx=1\r\n");
  {
    IniFile ini(folder / "t.ini");
    ini.WriteString("A", "mine1", "a");
    ini.UpdateFile();
    // Stands for another program that kept mine1 and added a key. The next UpdateFile must start
    // from this text; writing back what `ini` remembers would lose "theirs".
    folder.Write("t.ini", "[A]\r\nx=1\r\nmine1=a\r\ntheirs=t\r\n");
    ini.WriteString("A", "mine2", "b");
    ini.UpdateFile();
    EXPECT_EQ(folder.Read("t.ini"), "[A]\r\nx=1\r\nmine1=a\r\ntheirs=t\r\nmine2=b\r\n");
    // The merge also renews what reads answer from, so the other program's key is visible without
    // opening the file again.
    EXPECT_EQ(ini.ReadString("A", "theirs", ""), "t");
  }
  {
    // Pending writes, never flushed by hand, go on top of the changed file.
    IniFile ini(folder / "t.ini");
    // This pending value must win over the x=2 that the file holds by the time of the merge.
    ini.WriteString("A", "x", "mine");
    folder.Write("t.ini", "; rewritten\r\n[A]\r\nx=2\r\n[Other]\r\ny=1\r\n");
    // `ini` opened a file without this section. The merge must find the one added since and put z
    // below y=1, not append a second [Other].
    ini.WriteString("Other", "z", "mine");
    // Names with control bytes around them, a NUL among them, are trimmed.
    ini.WriteString(std::string("\0Other ", 7), std::string(" w\0", 3), "mine too");
  }
  EXPECT_EQ(folder.Read("t.ini"), "; rewritten\r\n[A]\r\nx=mine\r\n[Other]\r\ny=1\r\nz=mine\r\nw=mine too\r\n");
  {
    // A file removed meanwhile is written anew with our keys.
    IniFile ini(folder / "t.ini");
    ini.WriteString("A", "k", "v");
    std::filesystem::remove(folder.Native("t.ini"));
  }
  // Only the pending key comes back. The other sections and keys read on opening are gone with the
  // removed file and are not restored from memory.
  EXPECT_EQ(folder.Read("t.ini"), "[A]\r\nk=v\r\n");
  {
    // A file that another program makes after ours found none is merged
    // with, not replaced; so is one that was there, empty.
    IniFile made(folder / "made.ini");
    // Written before its IniFile opens it, whereas made.ini does not exist yet when `made` opens.
    // The two start from different states and must end with the same merge.
    folder.Write("empty.ini", "");
    IniFile empty(folder / "empty.ini");
    for (IniFile* ini : {&made, &empty}) ini->WriteString("A", "k", "v");
    folder.Write("made.ini", "[B]\r\ntheirs=t\r\n");
    folder.Write("empty.ini", "[B]\r\ntheirs=t\r\n");
  }
  EXPECT_EQ(folder.Read("made.ini"), "[B]\r\ntheirs=t\r\n[A]\r\nk=v\r\n");
  EXPECT_EQ(folder.Read("empty.ini"), "[B]\r\ntheirs=t\r\n[A]\r\nk=v\r\n");
  // The three are t.ini, made.ini and empty.ini.
  EXPECT_EQ(folder.EntryCount(), 3u) << "a temporary file was left";
}

TEST(IniFileSharing, UpdateFileTakesInChangesEvenWithoutWrites) {
  testing::TestFolder folder;
  folder.Write("t.ini", "[A]\r\nx=1\r\n");
  IniFile ini(folder / "t.ini");
  folder.Write("t.ini", "[A]\r\nx=2\r\n");
  // Reads answer from the content taken in on opening, so the change on disk stays unseen until
  // UpdateFile.
  EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
  ini.UpdateFile();
  EXPECT_EQ(ini.ReadString("A", "x", ""), "2");
  // With nothing pending, the other program's text stays on disk as it was.
  EXPECT_EQ(folder.Read("t.ini"), "[A]\r\nx=2\r\n");
}

TEST(IniFileSharing, DestructionWritesAlsoWhileAnErrorPropagates) {
  testing::TestFolder folder;
  try {
    IniFile ini(folder / "t.ini");
    ini.WriteString("Words01", "001", "1234,1567,はじめの一行");
    // Unwinding destroys `ini` before the handler is entered, so its destructor is what writes the
    // file checked below; UpdateFile is not called.
    throw EngineError("stop");
  } catch (const EngineError&) {
  }
  EXPECT_EQ(folder.Read("t.ini"), "[Words01]\r\n001=1234,1567,はじめの一行\r\n");
}

// The platform's file system, counting what reaches it and refusing reads when
// told to (an unreadable file cannot be made for a test run as root).
class ObservedFileSystem final : public FileSystem {
 public:
  PathKind Kind(const std::string& path) override { return NativeFileSystem().Kind(path); }
  // The attempt is counted before the refusal is looked at, so refused reads count too. A refused
  // read does not reach the native file system and leaves `bytes` untouched.
  bool Read(const std::string& path, std::string& bytes) override {
    ++reads;
    return !refuseReads && NativeFileSystem().Read(path, bytes);
  }
  // Counts attempts, whether or not the native write succeeds.
  bool Replace(const std::string& path, std::string_view bytes, Persistence persistence) override {
    ++replaces;
    return NativeFileSystem().Replace(path, bytes, persistence);
  }
  bool MakeFolder(const std::string& path) override { return NativeFileSystem().MakeFolder(path); }
  bool NativePathOf(const std::string& path, NativePath& native) override {
    return NativeFileSystem().NativePathOf(path, native);
  }
  // Calls by native path are passed on uncounted; `reads` and `replaces` cover only the two
  // functions that take an engine path.
  bool ReadIfPresentAt(const NativePath& path, std::string& bytes) override {
    return NativeFileSystem().ReadIfPresentAt(path, bytes);
  }
  bool ReplaceAt(const NativePath& path, std::string_view bytes, Persistence persistence) override {
    return NativeFileSystem().ReplaceAt(path, bytes, persistence);
  }
  bool StampAt(const NativePath& path, FileStamp& stamp) override { return NativeFileSystem().StampAt(path, stamp); }
  bool RemoveAt(const NativePath& path) override { return NativeFileSystem().RemoveAt(path); }
  std::unique_ptr<FileReader> OpenAt(const NativePath& path) override { return NativeFileSystem().OpenAt(path); }
  FileChange OverwriteAt(const NativePath& path, long long offset, std::string_view bytes) override {
    return NativeFileSystem().OverwriteAt(path, offset, bytes);
  }
  FileChange ReplaceWithAt(const NativePath& path, const ContentSource& source) override {
    return NativeFileSystem().ReplaceWithAt(path, source);
  }

  // Must be set before the IniFile under test is constructed, because that already reads the file.
  bool refuseReads = false;
  int reads = 0;
  int replaces = 0;
};

// Passes only if UpdateFile throws an EngineError whose text is exactly the shown path and the
// fixed message; returning normally counts as a failure.
void ExpectCannotWrite(IniFile& ini) {
  try {
    ini.UpdateFile();
    ADD_FAILURE() << "no error";
  } catch (const EngineError& error) {
    EXPECT_EQ(std::string(error.what()), ShownPath(ini.Path()) + " に書き込めません");
  }
}

TEST(IniFileRefusal, RefusedWritesNameTheFileAndLeaveItAlone) {
  testing::TestFolder folder;
  folder.Write("ro.ini", "[A]\r\nx=1\r\n");
  // Takes the write permission from everyone but leaves reading as it was, so opening works and
  // only the write is refused.
  std::filesystem::permissions(folder.Native("ro.ini"),
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  {
    IniFile ini(folder / "ro.ini");
    ini.WriteString("A", "x", "2");
    ExpectCannotWrite(ini);
  }  // the destructor tries again and must not throw
  EXPECT_EQ(folder.Read("ro.ini"), "[A]\r\nx=1\r\n");

  // Opening below a missing folder raises nothing, as for a missing file; the error comes with the
  // write.
  IniFile inMissingFolder(folder / "missing\\t.ini");
  inMissingFolder.WriteString("A", "x", "1");
  ExpectCannotWrite(inMissingFolder);

  folder.Write("unreadable.ini", "[A]\r\nkeep=me\r\n");
  ObservedFileSystem fileSystem;
  fileSystem.refuseReads = true;
  // Declared before the IniFile, so it is still in force when that object's destructor tries the
  // write again.
  FileSystemOverride override(fileSystem);
  IniFile unreadable(folder / "unreadable.ini");
  // A file that cannot be read looks empty to reads. The write must still tell it from an absent
  // file, or keep=me would be replaced by the new key alone.
  EXPECT_EQ(unreadable.ReadString("A", "keep", "d"), "d");
  unreadable.WriteString("A", "x", "1");
  ExpectCannotWrite(unreadable);
  EXPECT_EQ(fileSystem.replaces, 0) << "a file that could not be read was overwritten";
}

// Rejected is what would not read back as written. "k=x" would return as key k with value "x=v",
// ";k" as a comment, and a line break would split the line. "A\x95" ends in a lead byte, which
// would take the header's closing 5D as its second byte.
TEST(IniFileRefusal, NamesAndValuesAFileCannotHoldAreRejected) {
  const Write cases[] = {
      {"A", "k=x", "v"},  {"A", ";k", "v"},
      {"A", "[k]", "v"},  {"A", "k", "a\r\nb"}, {"A", "k", "a\nb"},  {"A\rB", "k", "v"},
      {"A", "k\nx", "v"}, {"A", "k", "a\0b"s},  {"A\x95", "k", "v"},
      {"A", "[k", "v]"},  // the line would read as the header of section "k=v"
      // Longer texts are looked at eight bytes at a time: a break in the
      // first, a middle, the last, and a last that overlaps the one before.
      {"A", "k", "0123\n56789abcdefgh"}, {"A", "k", "0123456789\0bcdefghijk"s},
      {"A", "k", "0123456789abcde\n"}, {"A", "k", "01234567\r"}, {"A", "key-longer\r-than-eight", "v"},
      {"Section-lo\nnger-than-eight", "k", "v"},
  };
  testing::TestFolder folder;
  IniFile ini(folder / "t.ini");
  for (const Write& w : cases) {
    try {
      ini.WriteString(w.section, w.key, w.value);
      ADD_FAILURE() << "accepted: " << w.section << "/" << w.key << "/" << w.value;
    } catch (const EngineError& error) {
      // rfind from position 0 tests for a prefix: the message must begin with the file's line, and
      // the text after the line break is left open.
      EXPECT_EQ(std::string(error.what()).rfind(CannotWriteMessage(folder / "t.ini") + "\n", 0), 0u)
          << error.what();
    }
  }
  // The same object took every rejected write above. Had one left anything pending, this call
  // would create the file.
  ini.UpdateFile();
  EXPECT_EQ(folder.EntryCount(), 0u);

  // A disc without an identifier still gets its entry: under the empty key.
  ini.WriteString("WordsFile", "", "Lyrics\\AB01");
  ini.UpdateFile();
  EXPECT_EQ(folder.Read("t.ini"), "[WordsFile]\r\n=Lyrics\\AB01\r\n");
  // A fresh IniFile shows that the empty key can be read back from disk, not just from the memory
  // of the object that wrote it.
  EXPECT_EQ(IniFile(folder / "t.ini").ReadString("WordsFile", "", "none"), "Lyrics\\AB01");
}

// Writes `count` cue keys of a lyric file one after the other, as the players'
// writers do, and returns the seconds that took with UpdateFile.
double WriteLyricKeys(const std::string& path, int count) {
  auto start = std::chrono::steady_clock::now();
  IniFile ini(path);
  for (int i = 1; i <= count; ++i) {
    char key[16];
    // The width is a minimum: 1 gives "001" and 10000 gives "10000". An int of any value fits in
    // the 16 bytes.
    std::snprintf(key, sizeof key, "%03d", i);
    ini.WriteString("Words01", key, std::to_string(1000 + i) + ",1567,はじめの一行");
  }
  ini.UpdateFile();
  // The time is taken before `ini` is destroyed, so it covers opening, the writes and UpdateFile
  // but not the destructor.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(IniFileCost, KeyByKeyWritingReachesTheDiskOnce) {
  testing::TestFolder folder;
  // This file exists before the run and small.ini does not, so the two calls below cover both ways
  // of opening.
  folder.Write("song.ini", "[Song]\r\nTitle=歌\r\n\r\n");
  ObservedFileSystem fileSystem;
  FileSystemOverride override(fileSystem);

  double small = WriteLyricKeys(folder / "small.ini", 1000);
  // The IniFile is already destroyed here, so this also shows that its destructor does not write
  // again after UpdateFile.
  EXPECT_EQ(fileSystem.replaces, 1);
  EXPECT_EQ(fileSystem.reads, 1);  // on opening: a file missing then is made only where still missing
  double large = WriteLyricKeys(folder / "song.ini", 10000);
  EXPECT_EQ(fileSystem.replaces, 2);
  EXPECT_EQ(fileSystem.reads, 3);  // on opening and before writing

  IniFile ini(folder / "song.ini");
  // Key 10000 is the last one written: 1000 + 10000 gives the 11000 at its start.
  EXPECT_EQ(ini.ReadString("Words01", "10000", ""), "11000,1567,はじめの一行");
  EXPECT_EQ(ini.ReadSectionKeys("Words01").size(), 10000u);
  EXPECT_EQ(ini.ReadString("Song", "Title", ""), "歌");
  // Equal to the stored value, so nothing becomes pending and the UpdateFile below must not add a
  // third replace.
  ini.WriteString("Words01", "001", "1001,1567,はじめの一行");  // as it is already
  ini.UpdateFile();
  EXPECT_EQ(fileSystem.replaces, 2) << "an unchanged file was written";

  // Figures for the record, not a check: a slow machine must not fail here.
  RecordProperty("seconds_1000_keys", std::to_string(small));
  RecordProperty("seconds_10000_keys", std::to_string(large));
}

}  // namespace
}  // namespace rbtk
