#include "command_line.h"

#include <functional>

#include "sjis_text.h"

namespace rbtk::cli {
namespace {

std::string EnginePath(const std::string& argument) { return ReplaceAllWhole(argument, "/", "\\"); }

// "serial" or "title", into a FilenameSerial flag.
bool ReadNameMode(const std::string& value, bool& serial) {
  if (value != "serial" && value != "title") return false;
  serial = value == "serial";
  return true;
}

// An option that takes a value; false when the value does not fit.
struct ValueOption {
  const char* name;
  std::function<bool(CommandLine&, const std::string&)> apply;
};

// An option without value.
struct FlagOption {
  const char* name;
  std::function<void(CommandLine&)> apply;
};

const ValueOption kValueOptions[] = {
    {"--source", [](CommandLine& c, const std::string& v) { return c.settings.PathPenorat = EnginePath(v), true; }},
    {"--cdwords",
     [](CommandLine& c, const std::string& v) {
       c.settings.FCDWords = true;
       c.settings.PathCDWords = EnginePath(v);
       return true;
     }},
    {"--cdwords-out",
     [](CommandLine& c, const std::string& v) { return c.settings.PathCDWordsData = EnginePath(v), true; }},
    {"--dsmp-out",
     [](CommandLine& c, const std::string& v) {
       c.settings.FDSMP = true;
       c.settings.PathDSMPData = EnginePath(v);
       return true;
     }},
    {"--dsmp-names",
     [](CommandLine& c, const std::string& v) { return ReadNameMode(v, c.settings.FDSMPFilenameSerial); }},
    {"--dsmp-prefix", [](CommandLine& c, const std::string& v) { return c.settings.DSMPPrefix = v, true; }},
    {"--winamp-out",
     [](CommandLine& c, const std::string& v) {
       c.settings.FWinamp = true;
       c.settings.PathWinampData = EnginePath(v);
       return true;
     }},
    {"--winamp-names",
     [](CommandLine& c, const std::string& v) { return ReadNameMode(v, c.settings.FWinampFilenameSerial); }},
    {"--winamp-prefix", [](CommandLine& c, const std::string& v) { return c.settings.WinampPrefix = v, true; }},
};

const FlagOption kFlagOptions[] = {
    {"--dsmp-per-disc", [](CommandLine& c) { c.settings.FDSMPCreateFolder = true; }},
    {"--winamp-ex", [](CommandLine& c) { c.settings.FWinampEX = true; }},
    {"--winamp-per-disc", [](CommandLine& c) { c.settings.FWinampCreateFolder = true; }},
    {"--ignore-recommended", [](CommandLine& c) { c.ignoreRecommended = true; }},
    {"--check", [](CommandLine& c) { c.check = true; }},
    {"--quiet", [](CommandLine& c) { c.quiet = true; }},
    {"-q", [](CommandLine& c) { c.quiet = true; }},
    {"--help", [](CommandLine& c) { c.help = true; }},
    {"-h", [](CommandLine& c) { c.help = true; }},
    {"--version", [](CommandLine& c) { c.version = true; }},
};

const ValueOption* FindValueOption(const std::string& name) {
  for (const ValueOption& option : kValueOptions) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

const FlagOption* FindFlagOption(const std::string& name) {
  for (const FlagOption& option : kFlagOptions) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& result, std::string& error) {
  CommandLine parsed;
  parsed.settings.DSMPPrefix = "TRACK";
  parsed.settings.WinampPrefix = "TRACK";
  bool sourceGiven = false;
  bool cdwordsOutGiven = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
      parsed.dataFiles.push_back(EnginePath(argument));
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (const FlagOption* flag = FindFlagOption(argument)) {
      flag->apply(parsed);
    } else if (const ValueOption* option = FindValueOption(argument)) {
      if (i + 1 == arguments.size()) {
        error = argument + " には値が必要です";
        return false;
      }
      const std::string& value = arguments[++i];
      if (!option->apply(parsed, value)) {
        error = argument + " の値「" + value + "」は使えません（serial か title）";
        return false;
      }
      sourceGiven = sourceGiven || argument == "--source";
      cdwordsOutGiven = cdwordsOutGiven || argument == "--cdwords-out";
    } else {
      error = "知らないオプションです: " + argument;
      return false;
    }
  }
  if (parsed.help || parsed.version) {
    result = parsed;
    return true;
  }
  // Like the main window, which fills an empty lyric folder from the
  // CD-Words folder.
  if (!cdwordsOutGiven) parsed.settings.PathCDWordsData = parsed.settings.PathCDWords;
  if (!sourceGiven) {
    error = "--source でぺのらとのディスクを指定して下さい";
    return false;
  }
  if (parsed.dataFiles.empty()) {
    error = "データファイルを指定して下さい";
    return false;
  }
  result = parsed;
  return true;
}

std::string UsageText() {
  return "使い方: rbtk-generate [オプション] データファイル...\n"
         "ぺのらと「ぱる弐」のディスクから、データファイルにしたがって歌詞ファイルを生成します。\n"
         "\n"
         "  --source DIR            ぺのらとが存在するディスク（必須）\n"
         "  --cdwords PATH          CD-Words 用を生成: CD-Words のフォルダまたは設定ファイル\n"
         "  --cdwords-out DIR       CD-Words の歌詞データを出力するフォルダ（既定: --cdwords と同じ）\n"
         "  --dsmp-out DIR          DSMP 用を生成: 歌詞データを出力するフォルダ\n"
         "  --dsmp-per-disc         DSMP: ディスクごとにフォルダを作る\n"
         "  --dsmp-names MODE       DSMP のファイル名: serial（既定）または title\n"
         "  --dsmp-prefix TEXT      DSMP の連番ファイル名の頭（既定 TRACK）\n"
         "  --winamp-out DIR        Winamp 用を生成: 歌詞データを出力するフォルダ\n"
         "  --winamp-ex             Winamp: 1/100 秒までのタグ\n"
         "  --winamp-per-disc       Winamp: ディスクごとにフォルダを作る\n"
         "  --winamp-names MODE     Winamp のファイル名: serial（既定）または title\n"
         "  --winamp-prefix TEXT    Winamp の連番ファイル名の頭（既定 TRACK）\n"
         "  --ignore-recommended    新しい版を推奨するデータファイルでも続ける（既定は中止）\n"
         "  --check                 データファイルを検査して問題をすべて報告する（何も書き込まない）\n"
         "  -q, --quiet             進み具合を表示しない\n"
         "  -h, --help              この説明\n"
         "  --version               バージョン\n"
         "\n"
         "終了コード: 0 すべて処理した、1 メッセージで止まった、2 引数の誤り、\n"
         "3 データファイルの誤りや読み書きできないファイルで止まった（--check では問題があった）\n";
}

}  // namespace rbtk::cli
