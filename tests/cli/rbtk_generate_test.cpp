// rbtk-generate as its users run it: a real process over real files, its exit
// status, what it prints and what it leaves on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/posix_text.h"
#include "test_folder.h"

namespace rbtk {
namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string out;  // Shift-JIS, as the program meant it
  std::string err;
};

std::string ReadNative(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string ToUtf8(const std::string& shiftJis) {
  std::string utf8;
  EXPECT_TRUE(Recode("UTF-8", "CP932", shiftJis, utf8)) << shiftJis;
  return utf8;
}

std::string ToShiftJis(const std::string& utf8) {
  std::string text;
  EXPECT_TRUE(Recode("CP932", "UTF-8", utf8, text));
  return text;
}

// Every file below `root`, relative, sorted, with "/" separators.
std::vector<std::string> FilesBelow(const fs::path& root) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(root).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A working folder with a copy of the sample source disc; arguments are
// given in Shift-JIS, as the tests write them, and passed on in UTF-8.
class RbtkGenerateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(fs::path(RBTK_SAMPLES) / "penorat", Native("penorat"), fs::copy_options::recursive);
  }

  fs::path Native(const std::string& relative = {}) const { return folder.Native(relative); }

  Result Run(const std::vector<std::string>& arguments) const {
    std::string command = "cd '" + Native().string() + "' && '" RBTK_GENERATE "'";
    for (const std::string& argument : arguments) command += " '" + ToUtf8(argument) + "'";
    command += " >stdout.txt 2>stderr.txt </dev/null";
    int raw = std::system(command.c_str());
    Result result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ToShiftJis(ReadNative(Native("stdout.txt")));
    result.err = ToShiftJis(ReadNative(Native("stderr.txt")));
    fs::remove(Native("stdout.txt"));
    fs::remove(Native("stderr.txt"));
    return result;
  }

  testing::TestFolder folder;
};

TEST_F(RbtkGenerateTest, TheEditionDecidesWhichCuesApply) {
  fs::remove(Native("penorat/LYRICS/REVISED.TXT"));  // the first edition
  Result result = Run({"--source", "penorat", "--winamp-out", "out", RBTK_SAMPLES "/rbtk_sample.dat"});
  EXPECT_EQ(result.status, 0) << ToUtf8(result.err);
  EXPECT_NE(result.out.find("キュー 15／"), std::string::npos) << ToUtf8(result.out);
  EXPECT_EQ(ReadNative(Native("out/HM01_01.txt")).find("改訂版だけ"), std::string::npos);
  EXPECT_NE(ReadNative(Native("out/HM01_01.txt")).find("初版だけの一行"), std::string::npos);
}

// A data file over the sample source disc: the header of the sample, then
// `body`.
std::string DataFile(const std::string& body) {
  return "[rbtk]\r\nArtist=Sample\r\npenoratVer1=A,LYRICS\\INDEX.TXT\r\nKeys=HM,CON\r\n\r\n" + body;
}

constexpr const char kGoodDisc[] =
    "[HM01]\r\nDiskTitle=One\r\n[HM01\\01]\r\n01=Title,Song\r\n01=Data,LYRICS\\HM02\\02.TXT\r\n"
    "001=add,100,200\r\n\r\n";

TEST_F(RbtkGenerateTest, ExitStatusSaysHowTheRunEnded) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string data;  // written to data.dat when not empty
    int status;
    std::string message;  // a part of standard error
  };
  const std::vector<std::string> winamp = {"--source", "penorat", "--winamp-out", "out"};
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
       "data.datの 9 行目：\n「penorat\\NONE.TXT」を読み込めません"},
      {"cue past the end", with({"data.dat"}),
       DataFile("[HM01]\r\n[HM01\\01]\r\n01=Data,LYRICS\\REVISED.TXT\r\n001=add,1,2\r\n002=add,3,4\r\n003=add,5,6\r\n"), 3,
       "data.datの 11 行目：\n歌詞ファイル「penorat\\LYRICS\\REVISED.TXT」には 3 行目がありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.data.empty()) {
      std::ofstream(Native("data.dat"), std::ios::binary) << c.data;
    }
    Result result = Run(c.arguments);
    EXPECT_EQ(result.status, c.status) << ToUtf8(result.err);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << ToUtf8(result.err);
    fs::remove(Native("data.dat"));
  }
}

TEST_F(RbtkGenerateTest, StopsAtTheFirstDataFileThatFails) {
  std::ofstream(Native("first.dat"), std::ios::binary) << DataFile(kGoodDisc);
  std::ofstream(Native("second.dat"), std::ios::binary) << "not a data file\r\n";
  std::string third = kGoodDisc;
  third.replace(third.find("HM01"), 4, "HM03");
  std::ofstream(Native("third.dat"), std::ios::binary) << DataFile(third);
  Result result = Run({"--source", "penorat", "--winamp-out", "out", "first.dat", "second.dat", "third.dat"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "first.dat: ディスク 1、トラック 1、キュー 1／書き込んだファイル CD-Words 0、DSMP 0、Winamp 1\n"
                        "second.dat: ディスク 0、トラック 0、キュー 0／書き込んだファイル CD-Words 0、DSMP 0、Winamp 0（途中で中止）\n");
  EXPECT_EQ(FilesBelow(Native("out")), std::vector<std::string>{"HM01_01.txt"});
}

TEST_F(RbtkGenerateTest, CheckReportsEveryProblemAndWritesNothing) {
  std::ofstream(Native("broken.dat"), std::ios::binary)
      << DataFile("[HM01]\r\n[HM01\\01]\r\n01=Data,LYRICS\\REVISED.TXT\r\n"
                  "001=add,1,2\r\n002=add,3\r\n003=add,5,6\r\n004=add,7,8\r\n005=setline,x\r\n"
                  "[HM01\\02]\r\n02=Data,MISSING.TXT\r\n001=add,1,2\r\n002=add,3,4\r\n"
                  "[HM01\\03]\r\n03=Data,LYRICS\\REVISED.TXT\r\n001=add,1,2\r\n");
  fs::copy(fs::path(RBTK_SAMPLES) / "rbtk_sample.dat", Native("good.dat"));
  auto before = FilesBelow(Native());
  Result result = Run({"--check", "--source", "penorat", "--cdwords", "cd", "--dsmp-out", "dsmp",
                       "--winamp-out", "winamp", "broken.dat", "good.dat"});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err,
            "エラー: broken.datの 10 行目：\n項目が足りません\n"
            "エラー: broken.datの 12 行目：\n歌詞ファイル「penorat\\LYRICS\\REVISED.TXT」には 3 行目がありません\n"
            "エラー: broken.datの 13 行目：\n数値ではありません「x」\n"
            "エラー: broken.datの 16 行目：\n「penorat\\MISSING.TXT」を読み込めません\n");
  EXPECT_EQ(result.out,
            "broken.dat: ディスク 1、トラック 3、キュー 3／問題 4 件\n"
            "good.dat: ディスク 2、トラック 5、キュー 16／問題 0 件\n");
  EXPECT_EQ(FilesBelow(Native()), before);
  EXPECT_EQ(Run({"--check", "--source", "penorat", "good.dat"}).status, 0);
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
  auto track = [](const std::string& header, const std::string& properties) {
    return header + "\r\n" + properties + "01=Data,LYRICS\\HM02\\02.TXT\r\n001=add,100,200\r\n\r\n";
  };
  const std::vector<std::string> all = {"--cdwords", "a/b/c/cd", "--dsmp-out", "a/b/c/dsmp", "--winamp-out",
                                        "a/b/c/winamp"};
  auto plus = [&](std::vector<std::string> extra) {
    std::vector<std::string> arguments = all;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
  };
  const std::vector<std::string> titles = plus({"--winamp-per-disc", "--winamp-names", "title", "--dsmp-per-disc",
                                                "--dsmp-names", "title"});
  const std::string escapingDisc = "[HM/../../../../escape]\r\n" + track("[HM/../../../../escape\\01]", "");
  const Case cases[] = {
      {"disc key with .. as a folder", escapingDisc, {"--winamp-out", "a/b/c/winamp", "--winamp-per-disc"}, 1,
       "フォルダ「a\\b\\c\\winamp\\HM/../../../../escape」\nは作成できませんでした"},
      {"disc key with .. in a playlist name", escapingDisc, {"--dsmp-out", "a/b/c/dsmp"}, 3,
       "a\\b\\c\\dsmp\\HM/../../../../escape.plst に書き込めません\n出力フォルダの外を指す名前です"},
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
    std::ofstream(Native("a/b/c/cd/CDWords.ini"), std::ios::binary) << "[CD-Words]\r\nVersion=1\r\n";
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back("data.dat");
    Result result = Run(arguments);
    EXPECT_EQ(result.status, c.status) << ToUtf8(result.err);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << ToUtf8(result.err);
    for (const std::string& file : FilesBelow(Native())) {
      EXPECT_EQ(file.find("escape"), std::string::npos) << file;
    }
    EXPECT_FALSE(fs::exists("/tmp/escape"));
    fs::remove_all(Native("a/b/c"));
  }
}

}  // namespace
}  // namespace rbtk
