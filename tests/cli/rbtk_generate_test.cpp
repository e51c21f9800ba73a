// rbtk-generate as its users run it: a real process over real files, its exit
// status, what it prints and what it leaves on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/posix_text.h"
#include "test_folder.h"

namespace rbtk {
namespace {

namespace fs = std::filesystem;

// What one run leaves for a test to check. Both texts have been recoded, so they compare byte for
// byte with the Shift-JIS literals in this file.
struct Result {
  // Stays -1 unless the shell exits normally, so a run that ends any other way matches none of the
  // expected statuses 0 to 3.
  int status = -1;
  std::string out;  // Shift-JIS, as the program meant it
  std::string err;
};

// Reads in binary so that CR LF and Shift-JIS bytes arrive unchanged. A file that can't be opened
// gives an empty string, not an error, so a check that some text is absent also passes for a
// missing file. Pair such a check with one for text that must be there.
std::string ReadNative(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Recode takes the target encoding first and the source second. A failed conversion is recorded as
// a test failure, but the function still returns whatever it has. Tests mostly call it behind
// `<<`, which gtest evaluates when the assertion has failed.
std::string ToUtf8(const std::string& shiftJis) {
  std::string utf8;
  EXPECT_TRUE(Recode("UTF-8", "CP932", shiftJis, utf8)) << shiftJis;
  return utf8;
}

// Brings the program's UTF-8 output into the encoding of the test literals. Output that isn't
// valid UTF-8, or has a character CP932 lacks, fails the calling test here.
std::string ToShiftJis(const std::string& utf8) {
  std::string text;
  EXPECT_TRUE(Recode("CP932", "UTF-8", utf8, text));
  return text;
}

// Every file below `root`, relative, sorted, with "/" separators.
std::vector<std::string> FilesBelow(const fs::path& root) {
  std::vector<std::string> files;
  // Throws when `root` doesn't exist, so a run that never made its output folder ends the test
  // with an exception, not with an empty list.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Folders themselves are left out, so an empty folder that a run creates doesn't show here;
    // TreeBelow lists those too.
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(root).generic_string());
  }
  // Directory iteration has no defined order, and the tests compare whole vectors.
  std::sort(files.begin(), files.end());
  return files;
}

// A working folder with a copy of the sample source disc; arguments are
// given in Shift-JIS, as the tests write them, and passed on in UTF-8.
class RbtkGenerateTest : public ::testing::Test {
 protected:
  // Runs before each test, so a test may rename, delete or add files on its copy of the disc
  // without touching the samples or another test.
  void SetUp() override {
    fs::copy(fs::path(RBTK_SAMPLES) / "penorat", Native("penorat"), fs::copy_options::recursive);
  }

  fs::path Native(const std::string& relative = {}) const { return folder.Native(relative); }

  // `environment`: variable settings put before the command.
  Result Run(const std::vector<std::string>& arguments, const std::string& environment = "") const {
    // The `cd` makes relative arguments and the redirected files resolve inside the working
    // folder. `environment` stands directly before the program, so its variables reach that
    // process and not the shell or `cd`. It is inserted unquoted, which lets a caller use shell
    // expansion but leaves the quoting to the caller.
    std::string command = "cd '" + Native().string() + "' && " + environment + " '" RBTK_GENERATE "'";
    // Single quotes keep backslashes, spaces and braces from the shell. An argument must not
    // contain a single quote itself, since nothing escapes it.
    for (const std::string& argument : arguments) command += " '" + ToUtf8(argument) + "'";
    command += " >stdout.txt 2>stderr.txt </dev/null";
    int raw = std::system(command.c_str());
    Result result;
    // std::system returns a wait status, not an exit code. If a signal kills the program, the
    // shell reports 128 plus the signal number (139 for signal 11) or dies the same way and gives
    // -1; neither equals a status expected here.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ToShiftJis(ReadNative(Native("stdout.txt")));
    result.err = ToShiftJis(ReadNative(Native("stderr.txt")));
    // Both capture files lie in the folder that some tests list before and after a run, so leaving
    // them would look like output of the program.
    fs::remove(Native("stdout.txt"));
    fs::remove(Native("stderr.txt"));
    return result;
  }

  testing::TestFolder folder;
};

// The sample data file holds cues for particular editions, and the edition is detected from files
// on the source disc. Deleting REVISED.TXT changes the answer: 15 cues apply here, while the
// --check tests below keep the file and count 16 in the same data.
TEST_F(RbtkGenerateTest, TheEditionDecidesWhichCuesApply) {
  fs::remove(Native("penorat/LYRICS/REVISED.TXT"));  // the first edition
  Result result = Run({"--source", "penorat", "--winamp-out", "out", RBTK_SAMPLES "/rbtk_sample.dat"});
  EXPECT_EQ(result.status, 0) << ToUtf8(result.err);
  EXPECT_NE(result.out.find("キュー 15／"), std::string::npos) << ToUtf8(result.out);
  // Also true if the file were missing; the next check, for a line that must be there, proves that
  // it was written.
  EXPECT_EQ(ReadNative(Native("out/HM01_01.txt")).find("改訂版だけ"), std::string::npos);
  EXPECT_NE(ReadNative(Native("out/HM01_01.txt")).find("初版だけの一行"), std::string::npos);
}

// A data file over the sample source disc: the header of the sample, then
// `body`.
std::string DataFile(const std::string& body) {
  return "[rbtk]\r\nArtist=Sample\r\npenoratVer1=A,LYRICS\\INDEX.TXT\r\nKeys=HM,CON\r\n\r\n" + body;
}

// The smallest disc that converts: one disc, one track, one cue. Cue times are hundredths of a
// second, so "add,100,200" shows its lyric line from 1.00 to 2.00 seconds. The trailing blank line
// lets another disc be appended.
constexpr const char kGoodDisc[] =
    "[HM01]\r\nDiskTitle=One\r\n[HM01\\01]\r\n01=Title,Song\r\n01=Data,LYRICS\\HM02\\02.TXT\r\n"
    "001=add,100,200\r\n\r\n";

// The cases sort failures into three statuses: 2 for a command line that can't be used, 1 for a
// run refused as a whole (no format chosen, data file or source disc not accepted, program
// version), and 3 for a problem tied to a line of the data file. Scripts can tell them apart
// without reading the message.
TEST_F(RbtkGenerateTest, ExitStatusSaysHowTheRunEnded) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string data;  // written to data.dat when not empty
    int status;
    std::string message;  // a part of standard error
  };
  const std::vector<std::string> winamp = {"--source", "penorat", "--winamp-out", "out"};
  // Returns a copy of the usual Winamp arguments with `extra` at the end, so a case can't alter
  // the arguments of the next one.
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> arguments = winamp;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
  };
  const Case cases[] = {
      {"complete", with({"data.dat"}), DataFile(kGoodDisc), 0, ""},
      {"no arguments", {}, "", 2, "--source"},
      {"no data file", winamp, "", 2, "データファイルを指定して下さい"},
      {"no source", {"--winamp-out", "out", "data.dat"}, "", 2, "--source"},
      {"unknown option", with({"--winamp", "data.dat"}), "", 2, "--winamp"},
      {"value missing", with({"data.dat", "--dsmp-prefix"}), "", 2, "--dsmp-prefix には値が必要です"},
      {"bad name mode", with({"--winamp-names", "serials", "data.dat"}), "", 2, "serials"},
      {"no format", {"--source", "penorat", "data.dat"}, DataFile(kGoodDisc), 1,
       "警告: 生成する歌詞ファイルが未設定です\n歌詞ファイルは生成されません"},
      {"missing data file", with({"none.dat"}), "", 1, "none.datに\nるびてかデータファイルが存在しません"},
      {"missing data file in a folder", with({"sub/表/none.dat"}), "", 1,
       "sub/表/none.datに\nるびてかデータファイルが存在しません"},
      {"not a data file", with({"data.dat"}), "[rbtk] \r\n", 1, "ではないか壊れています"},
      {"unknown source disc", {"--source", "out", "--winamp-out", "out", "data.dat"}, DataFile(kGoodDisc), 1,
       "認識できないバージョンのぺのらとです"},
      {"program too old", with({"data.dat"}), "[rbtk]\r\nNecessaryExeVersion=9.0.0.0\r\n", 1,
       "エラー: このデータファイルは、バージョン 9.0.0.0 以上"},
      {"newer program recommended", with({"data.dat"}),
       "[rbtk]\r\nRecommendExeVersion=9.0.0.0\r\npenoratVer1=A,LYRICS\\INDEX.TXT\r\n\r\n", 1,
       "警告: このデータファイルは、バージョン 9.0.0.0 以上の実行ファイルの使用を推奨しています"},
      {"newer program recommended, ignored", with({"--ignore-recommended", "data.dat"}),
       "[rbtk]\r\nRecommendExeVersion=9.0.0.0\r\npenoratVer1=A,LYRICS\\INDEX.TXT\r\n\r\n", 0,
       "警告: このデータファイルは"},
      {"malformed line", with({"data.dat"}), DataFile("[HM01]\r\n[HM01\\01]\r\n01=Data,LYRICS\\INDEX.TXT\r\n001=add,5\r\n"), 3,
       "data.datの 9 行目：\n項目が足りません"},
      {"missing lyric file", with({"data.dat"}), DataFile("[HM01]\r\n[HM01\\01]\r\n01=Data,NONE.TXT\r\n001=add,5,6\r\n"), 3,
       "data.datの 9 行目：\n「penorat/NONE.TXT」を読み込めません"},
      {"cue past the end", with({"data.dat"}),
       DataFile("[HM01]\r\n[HM01\\01]\r\n01=Data,LYRICS\\REVISED.TXT\r\n001=add,1,2\r\n002=add,3,4\r\n003=add,5,6\r\n"), 3,
       "data.datの 11 行目：\n歌詞ファイル「penorat/LYRICS/REVISED.TXT」には 3 行目がありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases without data leave data.dat absent. "no source" still names it and expects status 2,
    // so the command line must be judged before the file is looked for.
    if (!c.data.empty()) {
      // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
      // file before the program reads it.
      std::ofstream(Native("data.dat"), std::ios::binary) << c.data;
    }
    Result result = Run(c.arguments);
    EXPECT_EQ(result.status, c.status) << ToUtf8(result.err);
    // An empty message is found at position 0 of any text, so the "complete" case is judged by its
    // status alone.
    EXPECT_NE(result.err.find(c.message), std::string::npos) << ToUtf8(result.err);
    // Keeps one case's data from reaching the next. Removing a file that isn't there is no error.
    fs::remove(Native("data.dat"));
  }
}

// LRC output from the command line: its options, and a lyric line that has
// no UTF-8 form, which stops the run at its cue unless Shift-JIS is chosen.
TEST_F(RbtkGenerateTest, LRCOptionsAndALineWithoutUtf8) {
  std::string usage = Run({"--help"}).out;
  for (const char* option : {"--lrc-out DIR", "--lrc-names TEMPLATE", "--lrc-sjis", "--lrc-no-gaps"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // Two lyric lines, the second beginning with a two-byte Shift-JIS character that can't be
  // recoded to UTF-8. The first cue therefore works and the second fails.
  std::ofstream(Native("penorat/LYRICS/BAD.TXT"), std::ios::binary) << "good\r\n\x85\x40 bad\r\n";
  std::ofstream(Native("data.dat"), std::ios::binary)
      << DataFile("[HM01]\r\nDiskTitle=One\r\n[HM01\\01]\r\n01=Title,Song\r\n01=Data,LYRICS\\BAD.TXT\r\n"
                  "001=add,100,200\r\n002=add,300,400\r\n");

  // No --lrc-sjis, so the output is UTF-8 and the second lyric line can't be written.
  Result failed = Run({"--source", "penorat", "--lrc-out", "lrc", "data.dat"});
  EXPECT_EQ(failed.status, 3);
  // The terminal shows the character itself as best it can.
  EXPECT_NE(failed.err.find("data.datの 12 行目：\n「"), std::string::npos) << ToUtf8(failed.err);
  // The message counts bytes from 1 within the lyric line and gives the offending bytes in
  // hexadecimal, so the place can be found even if the terminal can't show the character.
  EXPECT_NE(failed.err.find(" bad」の 1 バイト目（85 40）は UTF-8 に変換できる文字"), std::string::npos);
  EXPECT_EQ(ReadNative(Native("lrc/One/01 Song.lrc")).find("bad"), std::string::npos);
  // The cue before the failure is kept and finished: 100 gives the line at 00:01.00, and its end,
  // 200, gives an empty line at 00:02.00. The "\n" directly before each time stamp rules out CR
  // LF.
  EXPECT_NE(ReadNative(Native("lrc/One/01 Song.lrc")).find("\n[00:01.00]good\n[00:02.00]\n"), std::string::npos)
      << "UTF-8 lines end in LF alone";

  // Writes over the LRC file that the failed run left under the same name.
  Result sjis = Run({"--source", "penorat", "--lrc-out", "lrc", "--lrc-sjis", "data.dat"});
  EXPECT_EQ(sjis.status, 0) << ToUtf8(sjis.err);
  EXPECT_NE(sjis.out.find("、LRC 1\n"), std::string::npos) << ToUtf8(sjis.out);
  // With Shift-JIS chosen the bytes 85 40 pass through as they are, and both cues appear: 300 and
  // 400 become 00:03.00 and 00:04.00, the latter a gap line.
  EXPECT_NE(ReadNative(Native("lrc/One/01 Song.lrc")).find("\r\n[00:01.00]good\r\n[00:02.00]\r\n[00:03.00]\x85\x40 bad\r\n[00:04.00]\r\n"),
            std::string::npos)
      << "Shift-JIS lines end in CR LF";

  // The slash in the template makes a folder, so "{disc}/{track}" yields HM01/01.lrc in place of
  // the default One/01 Song.lrc.
  EXPECT_EQ(Run({"--source", "penorat", "--lrc-out", "lrc", "--lrc-sjis", "--lrc-no-gaps", "--lrc-names",
                 "{disc}/{track}", "data.dat"})
                .status,
            0);
  EXPECT_EQ(ReadNative(Native("lrc/HM01/01.lrc")).find("[00:02.00]"), std::string::npos) << "no gap lines";
  // The second cue's start must still be there, which also shows that the file exists and that the
  // check above didn't pass on an empty string.
  EXPECT_NE(ReadNative(Native("lrc/HM01/01.lrc")).find("[00:03.00]"), std::string::npos);
}

// A source disc mounted with its names in lower case, and output files of an
// earlier run whose names differ from this run's in case only: the lyrics are
// read all the same, and the earlier files are the ones replaced, as on
// Windows.
TEST_F(RbtkGenerateTest, LetterCaseOfNamesDoesNotMatter) {
  // Renamed from the innermost name outwards, because renaming a parent first would invalidate the
  // longer paths used for its children. The data file goes on asking for LYRICS\HM02\02.TXT.
  fs::rename(Native("penorat/LYRICS/HM02/02.TXT"), Native("penorat/LYRICS/HM02/02.txt"));
  fs::rename(Native("penorat/LYRICS/HM02"), Native("penorat/LYRICS/hm02"));
  fs::rename(Native("penorat/LYRICS"), Native("penorat/lyrics"));
  fs::create_directories(Native("out/hm01"));
  // The old text starts at 00:09 and the new cue at 00:01, so the first bytes tell which run wrote
  // the file.
  std::ofstream(Native("out/hm01/track01.TXT"), std::ios::binary) << "[00:09]an earlier run\r\n";
  std::ofstream(Native("data.dat"), std::ios::binary) << DataFile(kGoodDisc);
  Result result = Run({"--source", "penorat", "--winamp-out", "OUT", "--winamp-per-disc", "data.dat"});
  ASSERT_EQ(result.status, 0) << ToUtf8(result.err);
  EXPECT_EQ(FilesBelow(Native("out")), std::vector<std::string>{"hm01/track01.TXT"});
  // `rfind(text, 0) == 0` tests for a prefix. Had the run made a separate OUT folder, this file
  // would still start with [00:09].
  EXPECT_EQ(ReadNative(Native("out/hm01/track01.TXT")).rfind("[00:01]", 0), 0u);
}

// Without --cdwords-out, CD-Words' lyric files go where --cdwords points: to
// that folder, or to the folder of the settings file that it names.
TEST_F(RbtkGenerateTest, CDWordsOutputFolderIsProposedByTheInstallation) {
  // Three ways to name one installation: its folder, its settings file, and that file in a letter
  // case that differs from the name on disk.
  for (const char* installation : {"cd", "cd/CDWords.ini", "cd/cdwords.INI"}) {
    SCOPED_TRACE(installation);
    // Each spelling starts from a fresh folder, so lyric files left by the round before can't
    // satisfy the check.
    fs::remove_all(Native("cd"));
    fs::create_directory(Native("cd"));
    fs::copy(fs::path(RBTK_SAMPLES) / "cdwords" / "CDWords.ini", Native("cd/CDWords.ini"));
    Result result = Run({"--source", "penorat", "--cdwords", installation, RBTK_SAMPLES "/rbtk_sample.dat"});
    ASSERT_EQ(result.status, 0) << ToUtf8(result.err);
    // The two lyric files must appear beside the settings file, and nothing else may be added
    // there.
    EXPECT_EQ(FilesBelow(Native("cd")), (std::vector<std::string>{"CDWords.ini", "HM01.dat", "HM02.dat"}));
  }
}

TEST_F(RbtkGenerateTest, StopsAtTheFirstDataFileThatFails) {
  // The first file is good, the second is refused, and the third would be read if the run went on.
  std::ofstream(Native("first.dat"), std::ios::binary) << DataFile(kGoodDisc);
  std::ofstream(Native("second.dat"), std::ios::binary) << "not a data file\r\n";
  std::string third = kGoodDisc;
  third.replace(third.find("HM01"), 4, "HM03");
  std::ofstream(Native("third.dat"), std::ios::binary) << DataFile(third);
  Result result = Run({"--source", "penorat", "--winamp-out", "out", "first.dat", "second.dat", "third.dat"});
  EXPECT_EQ(result.status, 1);
  // The failing file still gets its summary line, with zero counts and a note that it was broken
  // off. There is no line at all for the third file, and the first file's output stays on disk.
  EXPECT_EQ(result.out, "first.dat: ディスク 1、トラック 1、キュー 1／書き込んだファイル CD-Words 0、DSMP 0、Winamp 1、LRC 0\n"
                        "second.dat: ディスク 0、トラック 0、キュー 0／書き込んだファイル CD-Words 0、DSMP 0、Winamp 0、LRC 0（途中で中止）\n");
  EXPECT_EQ(FilesBelow(Native("out")), std::vector<std::string>{"HM01_01.txt"});
}

TEST_F(RbtkGenerateTest, CheckReportsEveryProblemAndWritesNothing) {
  std::ofstream(Native("broken.dat"), std::ios::binary)
      << DataFile("[HM01]\r\n[HM01\\01]\r\n01=Data,LYRICS\\REVISED.TXT\r\n"
                  "001=add,1,2\r\n002=add,3\r\n003=add,5,6\r\n004=add,7,8\r\n005=setline,x\r\n"
                  "[HM01\\02]\r\n02=Data,MISSING.TXT\r\n001=add,1,2\r\n002=add,3,4\r\n"
                  "[HM01\\03]\r\n03=Data,LYRICS\\REVISED.TXT\r\n001=add,1,2\r\n");
  fs::copy(fs::path(RBTK_SAMPLES) / "rbtk_sample.dat", Native("good.dat"));
  // Taken after both data files are in place, so any difference later comes from the run.
  auto before = FilesBelow(Native());
  Result result = Run({"--check", "--source", "penorat", "--cdwords", "cd", "--dsmp-out", "dsmp",
                       "--winamp-out", "winamp", "broken.dat", "good.dat"});
  EXPECT_EQ(result.status, 3);
  // Compared whole, not searched: an extra message, a repeated one or a different order fails the
  // test.
  EXPECT_EQ(result.err,
            "エラー: broken.datの 10 行目：\n項目が足りません\n"
            "エラー: broken.datの 12 行目：\n歌詞ファイル「penorat/LYRICS/REVISED.TXT」には 3 行目がありません\n"
            "エラー: broken.datの 13 行目：\n数値ではありません「x」\n"
            "エラー: broken.datの 16 行目：\n「penorat/MISSING.TXT」を読み込めません\n");
  EXPECT_EQ(result.out,
            "broken.dat: ディスク 1、トラック 3、キュー 3／問題 4 件\n"
            "good.dat: ディスク 2、トラック 5、キュー 16／問題 0 件\n");
  EXPECT_EQ(FilesBelow(Native()), before);
  // The good file alone gives 0, so the 3 above comes from broken.dat even though a good file
  // followed it.
  EXPECT_EQ(Run({"--check", "--source", "penorat", "good.dat"}).status, 0);
}

// Every file and folder below `root` with the bytes of each file: what a run
// that writes nothing must leave as it was.
std::map<std::string, std::string> TreeBelow(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = entry.path().lexically_relative(root).generic_string();
    // The marker lets a newly made empty folder show up as a difference, which a list of files
    // alone would miss.
    tree[name] = entry.is_directory() ? "(folder)" : ReadNative(entry.path());
  }
  return tree;
}

// A check with every format on reads the sample collection and touches no
// output, whether the output folders are missing or there.
TEST_F(RbtkGenerateTest, CheckWithEveryFormatWritesAndMakesNothing) {
  fs::copy(fs::path(RBTK_SAMPLES) / "rbtk_sample.dat", Native("good.dat"));
  const std::vector<std::string> arguments = {"--check", "--source", "penorat", "--cdwords", "cd",
                                              "--dsmp-out", "dsmp", "--winamp-out", "winamp",
                                              "--lrc-out", "lrc", "good.dat"};
  // The round without folders has to come first, because the second round creates them and nothing
  // removes them again.
  for (bool foldersThere : {false, true}) {
    SCOPED_TRACE(foldersThere ? "output folders there" : "output folders missing");
    if (foldersThere) {
      for (const char* output : {"cd", "dsmp", "winamp", "lrc"}) fs::create_directory(Native(output));
      fs::copy(fs::path(RBTK_SAMPLES) / "cdwords" / "CDWords.ini", Native("cd/CDWords.ini"));
    }
    // Taken anew in each round, after the folders are made, so the test's own preparation isn't
    // counted as a change.
    auto before = TreeBelow(Native());
    Result result = Run(arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ToUtf8(result.err), "");
    EXPECT_EQ(result.out, "good.dat: ディスク 2、トラック 5、キュー 16／問題 0 件\n");
    EXPECT_EQ(TreeBelow(Native()), before);
  }
}

// Names from a data file that aim outside the output folder. The output
// folders lie deep inside the test's folder, so that anything escaping lands
// where the test sees it.
TEST_F(RbtkGenerateTest, HostileNamesNeverLeaveTheOutputFolder) {
  struct Case {
    const char* name;
    std::string body;
    std::vector<std::string> options;
    int status;
    std::string message;
  };
  // Puts one working cue behind the given section header, so what a case gets wrong is the name
  // and not the lyrics. `properties` goes before the lyric line and must end in CR LF or be empty.
  auto track = [](const std::string& header, const std::string& properties) {
    return header + "\r\n" + properties + "01=Data,LYRICS\\HM02\\02.TXT\r\n001=add,100,200\r\n\r\n";
  };
  const std::vector<std::string> all = {"--cdwords", "a/b/c/cd", "--dsmp-out", "a/b/c/dsmp", "--winamp-out",
                                        "a/b/c/winamp"};
  // Adds options to the three usual output folders, as per-disc folders and title names build
  // paths in a different way from the defaults.
  auto plus = [&](std::vector<std::string> extra) {
    std::vector<std::string> arguments = all;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
  };
  const std::vector<std::string> titles = plus({"--winamp-per-disc", "--winamp-names", "title", "--dsmp-per-disc",
                                                "--dsmp-names", "title"});
  // Below a/b/c/winamp this key climbs from HM through winamp, c and b to a/escape: outside the
  // output folder, yet still inside the test's folder, where the search for "escape" finds it.
  const std::string escapingDisc = "[HM/../../../../escape]\r\n" + track("[HM/../../../../escape\\01]", "");
  const Case cases[] = {
      {"disc key with .. as a folder", escapingDisc, {"--winamp-out", "a/b/c/winamp", "--winamp-per-disc"}, 1,
       "フォルダ「a/b/c/winamp/HM/../../../../escape」\nは作成できませんでした"},
      {"disc key with .. in a playlist name", escapingDisc, {"--dsmp-out", "a/b/c/dsmp"}, 3,
       "a/b/c/dsmp/HM/../../../../escape.plst に書き込めません\n出力フォルダの外を指す名前です"},
      {"disc key with .. in a lyric file name", escapingDisc, all, 3,
       "escape.dat に書き込めません\n出力フォルダの外を指す名前です"},
      {"disc key with .. in a track file name", escapingDisc, {"--winamp-out", "a/b/c/winamp"}, 3,
       "escape_01.txt に書き込めません\n出力フォルダの外を指す名前です"},
      {"drive letter in a key", "[HMC:escape]\r\n" + track("[HMC:escape\\01]", ""), all, 3, "出力フォルダの外"},
      {"device name as key", "[CON]\r\n" + track("[CON\\01]", ""), all, 3, "出力フォルダの外"},
      {"track number with ..", "[HM01]\r\n" + track("[HM01\\..\\..\\..\\..\\escape]", ""), all, 3,
       "出力フォルダの外"},
      {"track number with a drive", "[HM01]\r\n" + track("[HM01\\C:\\escape]", ""),
       plus({"--winamp-per-disc", "--dsmp-per-disc"}), 3, "出力フォルダの外"},
      {"title with ..", "[HM01]\r\n" + track("[HM01\\01]", "01=Title,..\\..\\..\\..\\..\\escape\r\n"), titles,
       3, "出力フォルダの外"},
      {"absolute title", "[HM01]\r\n" + track("[HM01\\01]", "01=Title,\\tmp\\escape\r\n"), titles, 3,
       "に書き込めません"},
      {"disc key ..", "[rbtk]\r\nKeys=..\r\n\r\n[..]\r\n" + track("[..\\01]", ""), titles, 1,
       "フォルダ「a/b/c/dsmp/..」\nは作成できませんでした"},
      {"disc key with a leading slash", "[rbtk]\r\nKeys=/\r\n\r\n[/tmp/escape]\r\n" + track("[/tmp/escape\\01]", ""),
       all, 3, "a/b/c/cd//tmp/escape.dat に書き込めません"},
      {"LRC template that climbs out", "[HM01]\r\n" + track("[HM01\\01]", ""),
       {"--lrc-out", "a/b/c/lrc", "--lrc-names", "../../../../escape{track}"}, 3, "出力フォルダの外"},
      {"disc title with .. in an LRC name", "[HM01]\r\nDiskTitle=..\\..\\..\\..\\escape\r\n" + track("[HM01\\01]", ""),
       {"--lrc-out", "a/b/c/lrc"}, 3, "出力フォルダの外"},
      {"CD-Words ID that would write another key", "[HM01]\r\nCDWordsID=FFFF=escape\r\n" + track("[HM01\\01]", ""),
       all, 3, "data.datの 8 行目：\na/b/c/cd/CDWords.ini に書き込めません\nキー名「FFFF=escape」は読み戻せません"},
  };
  fs::create_directories(Native("a/b/c"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(Native("data.dat"), std::ios::binary) << DataFile(c.body);
    std::vector<std::string> arguments = {"--source", "penorat"};
    // Folders that the hostile names pass through, so that only the rule
    // stands between them and the outside.
    for (const char* folder : {"cd/HM", "dsmp/HM", "winamp/HM", "dsmp/HM01_..", "winamp/HM01_.."}) {
      fs::create_directories(Native("a/b/c") / folder);
    }
    // Gives CD-Words a settings file to extend, so that those cases get as far as writing names.
    std::ofstream(Native("a/b/c/cd/CDWords.ini"), std::ios::binary) << "[CD-Words]\r\nVersion=1\r\n";
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back("data.dat");
    Result result = Run(arguments);
    EXPECT_EQ(result.status, c.status) << ToUtf8(result.err);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << ToUtf8(result.err);
    // Searches the whole working folder, not just the output folders, since a stray file may land
    // at any level between them.
    for (const std::string& file : FilesBelow(Native())) {
      EXPECT_EQ(file.find("escape"), std::string::npos) << file;
    }
    // The names that begin with a slash point here if taken as absolute, outside the folder that
    // the loop above searches.
    EXPECT_FALSE(fs::exists("/tmp/escape"));
    // Output and prepared folders go together, so a file from one case can't be blamed on the
    // next.
    fs::remove_all(Native("a/b/c"));
  }
}

// Broken data files, each with the message that names the file and, where
// there is one, the line, and with its exit status. Whatever the file holds,
// nothing is written outside the output folders and no file there is left
// half-written or temporary.
TEST_F(RbtkGenerateTest, BrokenDataFilesSayWhatIsWrongAndWhere) {
  struct Case {
    const char* name;
    std::string data;  // data.dat; a case that names another file leaves it alone
    int status;
    std::string message;  // a part of standard error; "" for a run that succeeds
    std::string file = "data.dat";
    std::vector<std::string> options = {};
  };
  auto disc = [](const std::string& trackLines) {
    return DataFile("[HM01]\r\nDiskTitle=One\r\nCDWordsID=1234\r\n[HM01\\01]\r\n01=Title,Song\r\n" + trackLines);
  };
  const std::string lyrics = "01=Data,LYRICS\\HM02\\02.TXT\r\n";
  const std::string good = disc(lyrics + "001=add,100,200\r\n\r\n");
  std::string crOnly = good;
  // Deletes the LF of each CR LF pair, leaving CR alone. The loop ends because every pass removes
  // one pair and creates none.
  for (std::size_t at; (at = crOnly.find("\r\n")) != std::string::npos;) crOnly.erase(at + 1, 1);
  const std::string header = "[rbtk]\r\npenoratVer1=A,LYRICS\\INDEX.TXT\r\n";
  // Every line outside a section is compared with the disc keys.
  std::string manyKeys = header + "Keys=HM";
  // Counting from 1000000 keeps the keys the same length and different from one another, K1000000
  // to K1299999.
  for (int i = 0; i < 300000; ++i) manyKeys += ",K" + std::to_string(1000000 + i);
  manyKeys += "\r\n\r\n";
  // The long lines begin with "[x" and so match no key; every one of them has to be held against
  // some 300 000 keys. This shows that the run gets through such a file and still ends with status
  // 0.
  for (int i = 0; i < 3; ++i) manyKeys += "[" + std::string(300000, 'x') + "]\r\n";
  std::string manyConditions;
  // Nine bytes, 700 000 times, makes about 6.3 million. Each condition lists zero editions and so
  // excludes none, which means the cue behind them still applies.
  for (int i = 0; i < 700000; ++i) manyConditions += "except,0,";
  const Case cases[] = {
      // Not a data file at all.
      {"empty name", "", 1, "「るびてかデータファイル」\nを指定して下さい", ""},
      {"a folder", "", 1, "folder.datに\nるびてかデータファイルが存在しません", "folder.dat"},
      {"unreadable", "", 3, "「unreadable.dat」を読み込めません", "unreadable.dat"},
      {"empty file", "", 1, "data.datは\nるびてかデータファイルではないか壊れています"},
      {"byte-order mark", "\xEF\xBB\xBF" + good, 1, "data.datは\nるびてかデータファイルではないか壊れています"},
      {"UTF-16", std::string("\xFF\xFE[\0r\0b\0t\0k\0]\0\r\0\n\0", 18), 1, "data.datは\nるびてかデータファイルではないか壊れています"},
      {"binary garbage", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0", 24), 1,
       "data.datは\nるびてかデータファイルではないか壊れています"},
      {"NUL before the header ends", std::string("[rb\0tk]\r\n", 9) + good.substr(8), 1,
       "data.datは\nるびてかデータファイルではないか壊れています"},
      {"first line cut short", "[rbtk", 1, "data.datは\nるびてかデータファイルではないか壊れています"},
      // The file header.
      {"no edition detected", "[rbtk]\r\npenoratVer1=A,NONE.TXT\r\nKeys=HM\r\n\r\n", 1,
       "penoratに\nぺのらと（ぱる弐）が存在しないか、\n認識できないバージョンのぺのらとです"},
      {"DataVersion not a number", header + "DataVersion=3a\r\n", 3, "data.datの 3 行目：\n数値ではありません「3a」"},
      {"DataVersion above 32 bits", header + "DataVersion=2147483648\r\n", 3,
       "data.datの 3 行目：\n数値ではありません「2147483648」"},
      {"DataVersion below 32 bits", header + "DataVersion=-2147483649\r\n", 3,
       "data.datの 3 行目：\n数値ではありません「-2147483649」"},
      {"version with three parts", "[rbtk]\r\nNecessaryExeVersion=1.0.6\r\n", 3,
       "data.datの 2 行目：\nバージョンの形式ではありません「1.0.6」"},
      {"version part above 32 bits", "[rbtk]\r\nRecommendExeVersion=1.0.4294967296.0\r\n", 3,
       "data.datの 2 行目：\n数値ではありません「4294967296」"},
      {"version without a value", "[rbtk]\r\nNecessaryExeVersion=\r\n", 3,
       "data.datの 2 行目：\nバージョンの形式ではありません「」"},
      {"edition rule without a file", "[rbtk]\r\npenoratVer1=A\r\n", 3, "data.datの 2 行目：\n項目が足りません"},
      {"edition line count not a number", "[rbtk]\r\npenoratVer1=A,LYRICS\\INDEX.TXT,line,five\r\n", 3,
       "data.datの 2 行目：\n数値ではありません「five」"},
      {"edition line count above 32 bits", "[rbtk]\r\npenoratVer1=A,LYRICS\\INDEX.TXT,line,99999999999\r\n", 3,
       "data.datの 2 行目：\n数値ではありません「99999999999」"},
      {"edition rule file unreadable", "[rbtk]\r\npenoratVer1=A,LOCKED.TXT,line,5\r\n", 3,
       "data.datの 2 行目：\n「penorat/LOCKED.TXT」を読み込めません"},
      // Tracks and cues.
      {"property without a value", disc("01=Data\r\n001=add,1,2\r\n"), 3, "data.datの 11 行目：\n項目が足りません"},
      {"cue with two fields", disc(lyrics + "001=add,100\r\n"), 3, "data.datの 12 行目：\n項目が足りません"},
      {"truncated in a cue", good.substr(0, good.size() - 9), 3, "data.datの 12 行目：\n項目が足りません"},
      {"NUL inside a cue", disc(lyrics + std::string("001=add,100\0,200\r\n", 18)), 3,
       "data.datの 12 行目：\n項目が足りません"},
      {"no cue lines after the lyrics", disc(lyrics + "\r\n"), 3,
       "data.datの 12 行目：\n歌詞ファイルのあるトラックに、キューの行がありません"},
      {"lyric file unreadable", disc("01=Data,LOCKED.TXT\r\n001=add,1,2\r\n"), 3,
       "data.datの 12 行目：\n「penorat/LOCKED.TXT」を読み込めません"},
      {"lyric file is a folder", disc("01=Data,LYRICS\r\n001=add,1,2\r\n"), 3,
       "data.datの 12 行目：\n「penorat/LYRICS」を読み込めません"},
      {"setline not a number", disc(lyrics + "001=setline,two\r\n"), 3, "data.datの 12 行目：\n数値ではありません「two」"},
      {"setline above 32 bits", disc(lyrics + "001=setline,4294967297\r\n"), 3,
       "data.datの 12 行目：\n数値ではありません「4294967297」"},
      {"setline before the first line", disc(lyrics + "001=setline,-2147483648\r\n002=add,1,2\r\n"), 3,
       "data.datの 13 行目：\n歌詞ファイル「penorat/LYRICS/HM02/02.TXT」には -2147483648 行目がありません"},
      {"setline past the end", disc(lyrics + "001=setline,2147483647\r\n002=add,1,2\r\n"), 3,
       "data.datの 13 行目：\n歌詞ファイル「penorat/LYRICS/HM02/02.TXT」には 2147483647 行目がありません"},
      {"condition count not a number", disc(lyrics + "001=only,one,A,add,1,2\r\n"), 3,
       "data.datの 12 行目：\n数値ではありません「one」"},
      {"condition count past the fields", disc(lyrics + "001=except,2147483647,A,add,1,2\r\n"), 3,
       "data.datの 12 行目：\n項目が足りません"},
      {"cue time not a number", disc(lyrics + "001=add,1:00,200\r\n"), 3,
       "data.datの 12 行目：\n数値ではありません「1:00"},
      {"cue time above 32 bits", disc(lyrics + "001=add,100,99999999999\r\n"), 3,
       "data.datの 12 行目：\n数値ではありません「99999999999"},
      // Lines and bytes that are unusual but well-formed.
      {"CR-only line ends", crOnly, 0, ""},
      {"300 000 disc keys and lines of 300 000 bytes", manyKeys, 0, ""},
      {"a cue line of six megabytes in 700 000 conditions", disc(lyrics + "001=" + manyConditions + "add,1,2\r\n"), 0,
       ""},
      {"a line of six megabytes", disc("01=Comment," + std::string(6 << 20, 'x') + "\r\n" + lyrics + "001=add,1,2\r\n"),
       0, ""},
      // A file held to the end of the run fails after the last line: no line to name.
      {"lead byte at a line end", std::string(good).replace(good.find("Song") + 4, 0, "\x81"), 3,
       "エラー: a/b/c/dsmp/HM01/Song?.lyr に書き込めません", "data.dat",
       {"--dsmp-per-disc", "--dsmp-names", "title"}},
      {"CD-Words entry that would read as a header",
       DataFile("[HM]1]\r\nCDWordsID=[1234\r\n[HM]1\\01]\r\n" + lyrics + "001=add,1,2\r\n\r\n"), 3,
       "data.datの 8 行目：\na/b/c/cd/CDWords.ini に書き込めません\nキー名「[1234」は読み戻せません"},
  };
  // A folder with a data file's name: it exists but isn't a file, and is expected to be reported
  // as missing.
  fs::create_directories(Native("folder.dat"));
  fs::create_symlink("/proc/self/mem", Native("unreadable.dat"));   // opens, but every read fails
  // Made once, before the loop, since creating a link that already exists would throw. Edition
  // rules and lyric files in the cases both name it.
  fs::create_symlink("/proc/self/mem", Native("penorat/LOCKED.TXT"));
  fs::create_directories(Native("a/b/c"));
  const std::vector<std::string> all = {"--source", "penorat", "--cdwords", "a/b/c/cd", "--dsmp-out", "a/b/c/dsmp",
                                        "--winamp-out", "a/b/c/winamp"};
  // Holds an entry that isn't from this program. [WordsFile] is the last section, so new entries
  // go after this text and it must survive as an exact prefix.
  const std::string ini = "[CD-Words]\r\nVersion=1\r\n[WordsFile]\r\nFFFF=other\\disc\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(Native("a/b/c/cd"));
    std::ofstream(Native("a/b/c/cd/CDWords.ini"), std::ios::binary) << ini;
    // For a case that names another file, data.dat stays absent, and the message has to be about
    // the file that was named.
    if (c.file == "data.dat") std::ofstream(Native("data.dat"), std::ios::binary) << c.data;
    // Listed before the run and after data.dat is written; whatever lies under a/b/c/ is dropped
    // from both lists before they are compared.
    std::vector<std::string> outside = FilesBelow(Native());
    std::vector<std::string> arguments = all;
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(c.file);
    Result result = Run(arguments);
    // Some cases have lines of several megabytes, so the text shown on a failure is cut off.
    EXPECT_EQ(result.status, c.status) << ToUtf8(result.err.substr(0, 2000));
    if (c.message.empty()) {
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_NE(result.err.find(c.message), std::string::npos) << ToUtf8(result.err.substr(0, 2000));
    }
    std::vector<std::string> after = FilesBelow(Native());
    after.erase(std::remove_if(after.begin(), after.end(),
                               [](const std::string& file) { return file.rfind("a/b/c/", 0) == 0; }),
                after.end());
    outside.erase(std::remove_if(outside.begin(), outside.end(),
                                 [](const std::string& file) { return file.rfind("a/b/c/", 0) == 0; }),
                  outside.end());
    EXPECT_EQ(after, outside);
    for (const std::string& file : FilesBelow(Native("a/b/c"))) {
      std::string bytes = ReadNative(Native("a/b/c/" + file));
      // The program's temporary files carry ".rbtk-" in their names; none may outlive a run,
      // whether it failed or not.
      EXPECT_EQ(file.find(".rbtk-"), std::string::npos) << file;
      // The formats written here end their last line in CR LF, so an empty file or one cut inside
      // a line fails. LRC isn't among the outputs, as its UTF-8 form ends in LF alone.
      EXPECT_TRUE(bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0) << file << " is cut short";
    }
    EXPECT_EQ(ReadNative(Native("a/b/c/cd/CDWords.ini")).rfind(ini, 0), 0u) << "CD-Words' own lines changed";
    fs::remove_all(Native("a/b/c"));
    fs::remove(Native("data.dat"));
  }
}

// Every file below `root` with its bytes, by relative path.
std::map<std::string, std::string> ContentBelow(const fs::path& root) {
  std::map<std::string, std::string> content;
  // Unlike TreeBelow this leaves out folders: the test below asks about the content of files.
  for (const std::string& file : FilesBelow(root)) content[file] = ReadNative(root / file);
  return content;
}

// A full disk and a folder that takes no new file, in the middle of a run,
// made by a preloaded library that fails the real writes of chosen files
// (disk_faults_shim.cpp). The message names the file, the run stops, and
// every file holds its old content or its new one, never a part of it.
// CD-Words' settings file gets the entries of the discs begun however the
// run ends, forced to disk before it replaces the old one.
TEST_F(RbtkGenerateTest, AFullDiskLeavesEveryFileOldOrNew) {
  struct Case {
    const char* name;
    std::string environment;  // the shim's settings
    int status;
    std::string message;
    bool iniUpdated;  // CD-Words' settings file holds both discs' entries, else its old content
  };
  const std::string secondDisc = "[HM02]\r\nDiskTitle=Two\r\nCDWordsID=2222\r\n[HM02\\01]\r\n01=Title,Song\r\n"
                                 "01=Data,LYRICS\\HM02\\02.TXT\r\n001=add,300,400\r\n\r\n";
  std::ofstream(Native("data.dat"), std::ios::binary)
      << DataFile(std::string(kGoodDisc).replace(std::strlen("[HM01]\r\nDiskTitle=One\r\n"), 0, "CDWordsID=1111\r\n") +
                  secondDisc);
  // [WordsFile] stands in the middle here, so the new entries must be inserted before [Window],
  // and the user's note has to survive the rewrite.
  const std::string ini = "[CD-Words]\r\nVersion=1\r\n; the user's note\r\n[WordsFile]\r\nFFFF=other\\disc\r\n"
                          "[Window]\r\nTop=80\r\n";
  // What stands before each run. The files for the second disc exist already, so a failed write
  // has old content to preserve. There is one file per output folder, so that all three folders
  // exist and can be listed.
  const std::map<std::string, std::string> earlier = {
      {"cd/CDWords.ini", ini},
      {"winamp/HM02/TRACK01.txt", "[00:01]an earlier run\r\n"},
      {"dsmp/HM02_01.lyr", "[Spec]\r\nTitle=earlier\r\n"},
  };
  // Restores that state completely, removing whatever the run before added.
  auto prepare = [&] {
    for (const char* folder : {"cd", "dsmp", "winamp"}) fs::remove_all(Native(folder));
    for (const auto& [file, bytes] : earlier) {
      fs::create_directories(Native(file).parent_path());
      std::ofstream(Native(file), std::ios::binary) << bytes;
    }
  };
  // Reads the disk anew on each call and puts the folder name before each path, so the keys match
  // those of `earlier`.
  auto output = [&] {
    std::map<std::string, std::string> files;
    for (const char* folder : {"cd", "dsmp", "winamp"}) {
      for (const auto& [file, bytes] : ContentBelow(Native(folder))) files[std::string(folder) + "/" + file] = bytes;
    }
    return files;
  };
  const std::vector<std::string> arguments = {"--source", "penorat", "--cdwords", "cd", "--dsmp-out", "dsmp",
                                              "--winamp-out", "winamp", "--winamp-per-disc", "data.dat"};
  // A run without faults supplies the new content that later runs are measured against. It is an
  // assertion because nothing below means anything if this run fails.
  prepare();
  Result reference = Run(arguments);
  ASSERT_EQ(reference.status, 0) << ToUtf8(reference.err);
  const std::map<std::string, std::string> after = output();
  // Written out in full, so the reference itself is checked: a wrong settings file would otherwise
  // agree with itself in every case.
  ASSERT_EQ(after.at("cd/CDWords.ini"), "[CD-Words]\r\nVersion=1\r\n; the user's note\r\n[WordsFile]\r\n"
                                        "FFFF=other\\disc\r\n1111=HM01\r\n2222=HM02\r\n[Window]\r\nTop=80\r\n");

  // AddressSanitizer refuses to start when another library is loaded before its runtime; the added
  // option turns that check off. The double quotes let the shell insert options already set, which
  // are kept.
  const std::string shim = "LD_PRELOAD='" RBTK_DISK_FAULTS_SHIM "' ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" ";
  // Ends in a space so that another setting can be appended.
  const std::string iniFull = "RBTK_FULL_DISK=CDWords.ini RBTK_DISK_FREE=5 ";
  const std::string syncLog = Native("sync.log").string();
  // Files told apart by name have names from the start; the last case is a
  // folder, whose new files are written unnamed first.
  const std::string named = "RBTK_NO_UNNAMED=1 ";
  // The write faults hit files of the second disc or the settings file, so the first disc's output
  // must be complete in each case. The case with the sync log has to stay last, because the checks
  // after the loop read the log it leaves.
  const Case cases[] = {
      {"a track file", named + "RBTK_FULL_DISK=HM02/TRACK01.txt", 3, "winamp/HM02/TRACK01.txt に書き込めません",
       true},
      {"a track file, a few bytes free", named + "RBTK_FULL_DISK=HM02/TRACK01.txt RBTK_DISK_FREE=7", 3,
       "winamp/HM02/TRACK01.txt に書き込めません", true},
      {"a DSMP lyric file", named + "RBTK_FULL_DISK=HM02_01.lyr RBTK_DISK_FREE=20", 3,
       "dsmp/HM02_01.lyr に書き込めません", true},
      {"a track folder, its files written unnamed", "RBTK_FULL_DISK=winamp/HM02/#", 3,
       "winamp/HM02/TRACK01.txt に書き込めません", true},
      {"CDWords.ini", iniFull, 3, "cd/CDWords.ini に書き込めません", false},
      {"CDWords.ini in a folder that takes no new file", iniFull + "RBTK_NO_NEW_FILE=CDWords.ini", 3,
       "cd/CDWords.ini に書き込めません", false},
      {"no full disk, a folder that takes no new file", "RBTK_NO_NEW_FILE=CDWords.ini", 0, "", true},
      {"CDWords.ini forced to disk before it replaces the old one",
       "RBTK_REQUIRE_SYNC=CDWords.ini RBTK_SYNC_LOG='" + syncLog + "'", 0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prepare();
    // Starts each case without a log, so what is read after the loop comes from the last case
    // alone.
    fs::remove(syncLog);
    Result result = Run(arguments, shim + c.environment);
    EXPECT_EQ(result.status, c.status) << ToUtf8(result.err);
    if (c.message.empty()) {
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_NE(result.err.find(c.message), std::string::npos) << ToUtf8(result.err);
    }
    for (const auto& [file, bytes] : output()) {
      // A file in neither map fails as well, so a temporary file left behind is caught here as
      // surely as a half-written one.
      bool old = earlier.count(file) && earlier.at(file) == bytes;
      bool completed = after.count(file) && after.at(file) == bytes;
      EXPECT_TRUE(old || completed) << file << " holds:\n" << bytes;
    }
    // When a track or lyric file fails, the settings file still gets the entries 1111 and 2222;
    // when its own write fails, it must hold the old text to the byte. A missing file reads as
    // empty and fails in both cases.
    EXPECT_EQ(output()["cd/CDWords.ini"], c.iniUpdated ? after.at("cd/CDWords.ini") : ini);
    // The first disc was done before the disk filled.
    EXPECT_EQ(output()["winamp/HM01/TRACK01.txt"], after.at("winamp/HM01/TRACK01.txt"));
  }

  // What was forced in the last run: CD-Words' settings file once, through
  // its temporary file, and then its folder; none of the players' files.
  std::istringstream forced(ReadNative(syncLog));
  // Resolved through any symbolic links, so that it can be compared with the paths in the log.
  const std::string cdFolder = fs::canonical(Native("cd")).string();
  std::vector<std::string> lines;
  for (std::string line; std::getline(forced, line);) {
    // The end of the temporary name isn't fixed, so a matching line is replaced by a constant.
    // Other lines are kept as they are, and an unexpected sync shows its path in the failure.
    lines.push_back(line.rfind(cdFolder + "/CDWords.ini.rbtk-", 0) == 0 ? "temporary file" : line);
  }
  // The order counts: the content is forced first, then the folder, because on POSIX systems a
  // rename is sure to last through a crash once its directory has been synced too.
  EXPECT_EQ(lines, (std::vector<std::string>{"temporary file", cdFolder}));
}

}  // namespace
}  // namespace rbtk
