/*
 * Turns the argument list into a CommandLine and supplies the help text. Tables pair each option
 * name with a pointer to the member it sets, so one loop in ParseCommandLine handles them through
 * Find and the NameOf overloads. Everything is collected in a local copy first. Rules that span
 * several options are checked only after the loop, which lets options and data files come in any
 * order.
 */
#include "command_line.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "cdwords_install.h"
#include "message_catalog.h"
#include "output_formats.h"
#include "sjis_text.h"

namespace rbtk::cli {
namespace {

using Settings = GenerationSettings;

// "/mnt/disc" becomes "\mnt\disc". Used for data files and for values of options marked isPath.
std::string EnginePath(const std::string& argument) { return ReplaceAllWhole(argument, "/", "\\"); }

// An option whose value is a text of the settings. A format's own option
// (OutputFormat::cliOption) also turns the format on; a destination's own
// option turns on its format and itself (`turnsOn`); an option that is a
// command of its own sets that (`command`).
struct TextOption {
  // Spelled as typed, dashes included, because Find compares it with the whole argument.
  const char* name;
  std::string Settings::*text;
  // True sends the value through EnginePath; a prefix is stored exactly as given.
  bool isPath;
  // Flags set to true besides the format that owns the option; empty for options that need no more
  // than that.
  std::vector<bool Settings::*> turnsOn = {};
  // Null unless giving the option also selects a mode in CommandLine.
  bool CommandLine::*command = nullptr;
};

// --lrc-beside and --lrc-remove store into the same PathLRCMusic, so the later one on the command
// line decides the folder.
const TextOption kTextOptions[] = {
    {"--source", &Settings::PathPenorat, true},
    {"--cdwords", &Settings::PathCDWords, true},
    {"--cdwords-out", &Settings::PathCDWordsData, true},
    {"--dsmp-out", &Settings::PathDSMPData, true},
    {"--dsmp-prefix", &Settings::DSMPPrefix, false},
    {"--winamp-out", &Settings::PathWinampData, true},
    {"--winamp-prefix", &Settings::WinampPrefix, false},
    {"--lrc-out", &Settings::PathLRCData, true},
    {"--lrc-names", &Settings::LRCNameTemplate, true},  // "/" separates folders too
    {"--lrc-beside", &Settings::PathLRCMusic, true, {&Settings::FLRC, &Settings::FLRCBeside}},
    {"--lrc-remove", &Settings::PathLRCMusic, true, {}, &CommandLine::removeLyrics},
};

// "serial" or "title": how a format names its files in per-disc folders.
const std::pair<const char*, bool Settings::*> kNameModeOptions[] = {
    {"--dsmp-names", &Settings::FDSMPFilenameSerial},
    {"--winamp-names", &Settings::FWinampFilenameSerial},
};

// A flag of the settings and the value that the option gives it; where it
// means something only beside another flag, that flag and its option.
struct FlagOption {
  const char* name;
  bool Settings::*flag;
  // Stored as it is when the option is given, so an option can also switch something off, as
  // --lrc-no-gaps does with FLRCGapLines.
  bool value;
  // Null when the option stands alone. When set, neededOption must be set too, since the error
  // message names it.
  bool Settings::*needs = nullptr;
  const char* neededOption = nullptr;
};

// The needs form a chain: --lrc-sylt wants --lrc-tags, which in turn wants --lrc-beside.
const FlagOption kSettingsFlags[] = {
    {"--dsmp-per-disc", &Settings::FDSMPCreateFolder, true},
    {"--winamp-ex", &Settings::FWinampEX, true},
    {"--winamp-per-disc", &Settings::FWinampCreateFolder, true},
    {"--lrc-sjis", &Settings::FLRCShiftJIS, true},
    {"--lrc-no-gaps", &Settings::FLRCGapLines, false},
    {"--lrc-replace-all", &Settings::FLRCReplaceOthers, true},
    {"--lrc-tags", &Settings::FLRCTags, true, &Settings::FLRCBeside, "--lrc-beside"},
    {"--lrc-sylt", &Settings::FLRCSylt, true, &Settings::FLRCTags, "--lrc-tags"},
};

// These set members of CommandLine itself, not of its settings, and can only turn them on. Short
// forms are entries of their own that point to the same member.
const std::pair<const char*, bool CommandLine::*> kCommandFlags[] = {
    {"--ignore-recommended", &CommandLine::ignoreRecommended},
    {"--check", &CommandLine::check},
    {"--quiet", &CommandLine::quiet},
    {"-q", &CommandLine::quiet},
    {"--help", &CommandLine::help},
    {"-h", &CommandLine::help},
    {"--version", &CommandLine::version},
};

// One overload per kind of table entry, so that Find can search any of the tables. A table with a
// new entry type needs its own overload.
const char* NameOf(const TextOption& option) { return option.name; }
const char* NameOf(const FlagOption& option) { return option.name; }
template <typename Member>
const char* NameOf(const std::pair<const char*, Member>& option) {
  return option.first;
}

// The entry of `table` named `name`, or nullptr.
template <typename Entry, std::size_t size>
const Entry* Find(const Entry (&table)[size], const std::string& name) {
  for (const Entry& entry : table) {
    // Whole names only: abbreviations and the "--option=value" form do not match.
    if (name == NameOf(entry)) return &entry;
  }
  return nullptr;
}

}  // namespace

// Works in `parsed` and copies it to `result` at the very end, so a caller's `result` is unchanged
// when this returns false. Repeated options overwrite each other, the last one winning.
bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& result, std::string& error) {
  CommandLine parsed;
  Settings& settings = parsed.settings;
  bool sourceGiven = false;
  // Remembers that the option was seen, whatever its value. The proposed folder is filled in after
  // the loop, because --cdwords may come later than other options.
  bool cdwordsOutGiven = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" and an empty argument count as data files, being shorter than two bytes. After
    // "--" even "--check" is a file name.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      parsed.dataFiles.push_back(EnginePath(argument));
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
    } else if (auto flag = Find(kSettingsFlags, argument)) {
      settings.*(flag->flag) = flag->value;
    } else if (auto command = Find(kCommandFlags, argument)) {
      // --help and --version do not end the parsing, so a later bad option is still an error.
      parsed.*(command->second) = true;
    } else if (!Find(kTextOptions, argument) && !Find(kNameModeOptions, argument)) {
      error = MessageText<MessageId::UnknownOption>(argument);
      return false;
    } else if (i + 1 == arguments.size()) {
      error = MessageText<MessageId::ValueMissing>(argument);
      return false;
    } else if (auto text = Find(kTextOptions, argument)) {
      // Advancing `i` consumes the value, so the loop does not read it again. It is taken whatever
      // it looks like: in "--lrc-out --quiet" the folder is "--quiet".
      const std::string& value = arguments[++i];
      settings.*(text->text) = text->isPath ? EnginePath(value) : value;
      // Giving a format's output option is what enables the format; there is no separate switch
      // for it.
      for (const OutputFormat& format : kOutputFormats) {
        if (argument == format.cliOption) settings.*format.enabled = true;
      }
      for (bool Settings::*flag : text->turnsOn) settings.*flag = true;
      if (text->command) parsed.*(text->command) = true;
      sourceGiven = sourceGiven || text->text == &Settings::PathPenorat;
      cdwordsOutGiven = cdwordsOutGiven || text->text == &Settings::PathCDWordsData;
    } else {
      const std::string& value = arguments[++i];
      // Exact, lower-case words only. "serial" stores true and "title" false.
      if (value != "serial" && value != "title") {
        error = MessageText<MessageId::BadNameMode>(argument, value);
        return false;
      }
      settings.*(Find(kNameModeOptions, argument)->second) = value == "serial";
    }
  }
  // Runs after all arguments are read, so "--lrc-tags --lrc-beside DIR" is as good as the reverse.
  // The first unmet need in table order is reported: with --lrc-sylt and --lrc-tags but FLRCBeside
  // off, the message is about --lrc-tags.
  for (const FlagOption& option : kSettingsFlags) {
    if (option.needs && settings.*option.flag == option.value && !(settings.*option.needs)) {
      error = MessageText<MessageId::OptionNeedsOption>(option.name, option.neededOption);
      return false;
    }
  }
  // Help, version and removal need no source disc or data files. --check is not exempt, as it
  // compares the two.
  if (!parsed.help && !parsed.version && !parsed.removeLyrics) {
    if (!sourceGiven) {
      error = MessageText<MessageId::SourceNotGiven>();
      return false;
    }
    if (parsed.dataFiles.empty()) {
      error = MessageText<MessageId::DataFilesNotGiven>();
      return false;
    }
  }
  // As the main window proposes it.
  if (!cdwordsOutGiven) settings.PathCDWordsData = ProposedCDWordsOutputFolder(settings.PathCDWords);
  result = parsed;
  return true;
}

// Written by hand, not built from the tables: an option added or a default changed elsewhere must
// be changed here too.
std::string UsageText() {
  return "使い方: rbtk-generate [オプション] データファイル...\n"
         "        rbtk-generate [--check] --lrc-remove DIR\n"
         "ぺのらと「ぱる弐」のディスクから、データファイルにしたがって歌詞ファイルを生成します。\n"
         "\n"
         "  --source DIR            ぺのらとが存在するディスク（必須）\n"
         "  --cdwords PATH          CD-Words 用を生成: CD-Words のフォルダまたは設定ファイル\n"
         "  --cdwords-out DIR       CD-Words の出力先のフォルダ（既定: --cdwords のフォルダ）\n"
         "  --dsmp-out DIR          DSMP 用を生成: 出力先のフォルダ\n"
         "  --dsmp-per-disc         DSMP: ＣＤごとのフォルダを作る\n"
         "  --dsmp-names MODE       DSMP のファイル名の形式: serial（既定）または title\n"
         "  --dsmp-prefix TEXT      DSMP の連番ファイル名の頭（既定 TRACK）\n"
         "  --winamp-out DIR        Winamp 用を生成: 出力先のフォルダ\n"
         "  --winamp-ex             Winamp: タイムタグを 1/100 秒まで書く\n"
         "  --winamp-per-disc       Winamp: ＣＤごとのフォルダを作る\n"
         "  --winamp-names MODE     Winamp のファイル名の形式: serial（既定）または title\n"
         "  --winamp-prefix TEXT    Winamp の連番ファイル名の頭（既定 TRACK）\n"
         "  --lrc-out DIR           LRC 用を生成: 出力先のフォルダ\n"
         "  --lrc-names TEMPLATE    LRC のファイル名の形式（既定 {album}\\{track2} {title}）: {disc} 識別名、\n"
         "                          {album} アルバム名、{artist} アーティスト、{track} 曲番号、\n"
         "                          {track2} 2 桁以上の曲番号、{title} 曲名。\\ か / でフォルダを区切る\n"
         "  --lrc-sjis              LRC を Shift-JIS で書く（既定は UTF-8）\n"
         "  --lrc-no-gaps           LRC: 歌詞の途切れる時刻に消去のタグを書かない\n"
         "  --lrc-beside DIR        LRC 用を生成: DIR の中の音楽ファイルを探し、それぞれの隣に同じ名前で置く\n"
         "                          （--lrc-out と一緒にも使える。--check では対応の表を表示する）\n"
         "  --lrc-replace-all       --lrc-beside: るびてかが作ったものでない LRC ファイルやタグの歌詞も置き換える\n"
         "  --lrc-tags              --lrc-beside: 歌詞を音楽ファイルのタグにも書き込む（MP3、FLAC、Ogg、Opus、M4A）\n"
         "  --lrc-sylt              --lrc-tags: MP3 には同期歌詞（SYLT）も書き込む\n"
         "  --lrc-remove DIR        DIR の中の、るびてかが書いた LRC ファイルとタグの歌詞を一覧にして消す\n"
         "                          （データファイルは要らない。--check では一覧だけ）\n"
         "  --ignore-recommended    新しいバージョンを推奨するデータファイルでも続ける（既定は中止）\n"
         "  --check                 データファイルをディスクと照らし合わせ、問題をすべて報告する（何も書かない）\n"
         "  -q, --quiet             進み具合を表示しない\n"
         "  -h, --help              この説明\n"
         "  --version               バージョン\n"
         "  --                      これより後の引数はすべてデータファイル\n"
         "\n"
         "終了コード: 0 すべて処理した、1 メッセージで止まった、2 引数の誤り、\n"
         "3 データファイルの誤りや読み書きできないファイルで止まった（--check では問題があった）\n";
}

}  // namespace rbtk::cli
