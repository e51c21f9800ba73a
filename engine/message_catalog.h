// Every text that the program shows its user as a message: in a message box
// of the window, in a failure that a run or the settings store reports, and
// on rbtk-generate's standard error and in its summary lines. Code takes its
// messages from here and nowhere else.
//
// A "…" in a text stands for what is filled in when the message is made (a
// path, a number, a value of the data file, another message); the rest is
// the message's fixed text, byte for byte as the user sees it, "\n" where the
// message box breaks the line. Like every literal of the program it is
// Shift-JIS (code page 932), so no text here may hold a "…" of its own.
//
// Each entry names the manual's page that explains the message, and the
// entry of the manual's index that leads there: the words that the message
// begins with, or where a name or a number comes first, the fixed words
// after it.
// tests/manual/message_catalog_test.cpp holds the manual to both.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "message_dlg.h"
#include "sjis_text.h"

namespace rbtk {

enum class MessageId {
  // The check before a run (window and command line alike).
  PenoratNotGiven,
  NoFormatChosen,
  CDWordsFolderNotGiven,
  NoCDWordsIni,
  NotCDWordsIni,
  OutputFolderNotGiven,
  FolderNotCreated,
  MusicFolderNotGiven,
  MusicFolderNotFound,
  // A data file as a whole.
  DataFileNotGiven,
  NoDataFile,
  NotDataFile,
  UnknownSource,
  ProgramTooOld,
  NewerRecommended,
  WhereToGet,
  // A failure that stops a run at a line of the data file, or before its
  // first line.
  AtLine,
  MissingField,
  NotANumber,
  NotAVersion,
  NoCueLines,
  NoSuchLyricLine,
  CannotRead,
  CannotWrite,
  CannotWriteBecause,
  OutsideOutputFolder,
  NotUtf8,
  LineBreakInName,
  UnreadableSectionName,
  UnreadableKeyName,
  // The window program: its settings, its manual, its start.
  SettingsNotAllRead,
  SettingsNotWritten,
  SettingsNotDeleted,
  NoManual,
  NoHtmlHelp,
  MainWindowNotCreated,
  TabPageNotCreated,
  ProgressDialogNotCreated,
  AboutBoxNotCreated,
  // The user's audio files matched with the data file's tracks: the words of
  // the window's list and of rbtk-generate's table. Why a file was taken:
  // how its album matched the CD, then how it matched the track.
  MatchedByDiscId,
  MatchedByLengths,
  MatchedByAlbumTitle,
  MatchedByTitlesAndLengths,
  TrackByNumberAndTitle,
  TrackByTitle,
  TrackByNumberOnly,
  TrackByNumber,
  TrackOutsideAlbum,
  TrackAlsoOnDiscs,
  TrackEndsBeforeLyrics,
  TrackInImage,
  TrackNotFound,
  MatchSummary,
  // Why an album folder serves no CD.
  AlbumMatchesNoDisc,
  AlbumMatchesSeveralDiscs,
  // Why a file under the music folder was passed over.
  FileNotAudio,
  FileUnreadable,
  LinkLoops,
  FolderUnread,
  // The run beside the user's audio files.
  ScanningMusicFolder,
  DoubtfulNotWritten,
  OutsideAlbumNotWritten,
  EndsBeforeLyricsNotWritten,
  LRCFileLeftAlone,
  AndMore,
  // Why a lyrics tag was not written.
  TagOthersKept,
  TagFileChanged,
  TagFormatNotSupported,
  TagFileNotReadable,
  TagNotSafe,
  TagNotWritten,
  TagFileInUse,
  // Which tag a run will write, in the match.
  TagToWrite,
  TagInPlace,
  TagByCopy,
  TagOthersToKeep,
  // The removal of what this program wrote under the music folder.
  LyricsToRemove,
  AskRemoveLyrics,
  LyricsNotRemoved,
  LyricsRemoved,
  // The kind of a message: the message box's caption, rbtk-generate's
  // prefix.
  ErrorKind,
  WarningKind,
  InformationKind,
  // rbtk-generate.
  CommandLineError,
  ArgumentNotShiftJis,
  UnknownOption,
  ValueMissing,
  OptionNeedsOption,
  BadNameMode,
  SourceNotGiven,
  DataFilesNotGiven,
  SummaryCounts,
  SummaryProblems,
  SummaryFiles,
  SummaryStopped,  // the last: CatalogInOrder counts up to it
};

struct CatalogMessage {
  MessageId id;
  std::string_view text;
  std::string_view page;     // of the manual: "name.html", or "name.html#anchor" for a section
  std::string_view keyword;  // the index's entry
};

inline constexpr CatalogMessage kMessageCatalog[] = {
    {MessageId::PenoratNotGiven, "「ぺのらとが存在するディスク」\nを指定して下さい", "messages.html#check",
     "「ぺのらとが存在するディスク」を指定して下さい"},
    {MessageId::NoFormatChosen, "生成する歌詞ファイルが未設定です\n歌詞ファイルは生成されません",
     "msg_no_format.html", "生成する歌詞ファイルが未設定です"},
    {MessageId::CDWordsFolderNotGiven, "「CD-Wordsがインストールされているフォルダ」\nを指定して下さい",
     "messages.html#check", "「CD-Wordsがインストールされているフォルダ」を指定して下さい"},
    {MessageId::NoCDWordsIni, "…に\nCDWords設定ファイルが存在しません", "msg_no_cdwords_ini.html",
     "CDWords設定ファイルが存在しません"},
    {MessageId::NotCDWordsIni, "…は\nCD-Words設定ファイルではないか壊れています", "msg_not_cdwords_ini.html",
     "CD-Words設定ファイルではないか壊れています"},
    {MessageId::OutputFolderNotGiven, "…の「歌詞データを出力するフォルダ」\nを指定して下さい",
     "messages.html#check", "「歌詞データを出力するフォルダ」を指定して下さい"},
    {MessageId::FolderNotCreated, "フォルダ「…」\nは作成できませんでした", "msg_folder_not_created.html",
     "フォルダ「…」は作成できませんでした"},
    {MessageId::MusicFolderNotGiven, "LRCの「音楽フォルダ」\nを指定して下さい", "lrc_beside.html#check",
     "LRCの「音楽フォルダ」を指定して下さい"},
    {MessageId::MusicFolderNotFound, "音楽フォルダ「…」\nが見つかりません", "lrc_beside.html#check",
     "音楽フォルダ「…」が見つかりません"},

    {MessageId::DataFileNotGiven, "「るびてかデータファイル」\nを指定して下さい", "msg_data_file.html",
     "「るびてかデータファイル」を指定して下さい"},
    {MessageId::NoDataFile, "…に\nるびてかデータファイルが存在しません", "msg_data_file.html",
     "るびてかデータファイルが存在しません"},
    {MessageId::NotDataFile, "…は\nるびてかデータファイルではないか壊れています", "msg_data_file.html",
     "るびてかデータファイルではないか壊れています"},
    {MessageId::UnknownSource, "…に\nぺのらと（ぱる弐）が存在しないか、\n認識できないバージョンのぺのらとです",
     "msg_unknown_source.html", "ぺのらと（ぱる弐）が存在しないか、認識できないバージョンのぺのらとです"},
    {MessageId::ProgramTooOld,
     "このデータファイルは、バージョン … 以上の実行ファイルを最低限必要としています\n"
     "この実行ファイルのバージョンはそれよりも低いため、歌詞データが生成できません",
     "msg_program_too_old.html", "このデータファイルは、バージョン … 以上の実行ファイルを最低限必要としています"},
    {MessageId::NewerRecommended,
     "このデータファイルは、バージョン … 以上の実行ファイルの使用を推奨しています\n"
     "この実行ファイルのバージョンはそれよりも低いため、一部の機能が使用できない場合があります\n"
     "データの生成を中止しますか？それとも無視して生成を続行しますか？",
     "msg_newer_recommended.html", "このデータファイルは、バージョン … 以上の実行ファイルの使用を推奨しています"},
    {MessageId::WhereToGet,
     "るびてか実行ファイルの最新版の入手先については\nヘルプファイル、または「ヘルプ」－「るびてかについて」を参照して下さい",
     "msg_where_to_get.html", "るびてか実行ファイルの最新版の入手先については"},

    {MessageId::AtLine, "…の … 行目：\n…", "messages.html#line", "行目："},
    {MessageId::MissingField, "項目が足りません", "messages.html#line", "項目が足りません"},
    {MessageId::NotANumber, "数値ではありません「…」", "messages.html#line", "数値ではありません"},
    {MessageId::NotAVersion, "バージョンの形式ではありません「…」", "messages.html#line",
     "バージョンの形式ではありません"},
    {MessageId::NoCueLines, "歌詞ファイルのあるトラックに、キューの行がありません", "messages.html#line",
     "歌詞ファイルのあるトラックに、キューの行がありません"},
    {MessageId::NoSuchLyricLine, "歌詞ファイル「…」には … 行目がありません", "messages.html#line",
     "歌詞ファイル「…」には … 行目がありません"},
    {MessageId::CannotRead, "「…」を読み込めません", "messages.html#line", "「…」を読み込めません"},
    {MessageId::CannotWrite, "… に書き込めません", "messages.html#line", "書き込めません"},
    {MessageId::CannotWriteBecause, "… に書き込めません\n…", "messages.html#line", "書き込めません"},
    {MessageId::OutsideOutputFolder, "出力フォルダの外を指す名前です", "messages.html#line",
     "出力フォルダの外を指す名前です"},
    {MessageId::NotUtf8, "「…」の … バイト目（…）は UTF-8 に変換できる文字ではありません", "messages.html#line",
     "「…」の … バイト目（…）は UTF-8 に変換できる文字ではありません"},
    {MessageId::LineBreakInName, "改行や NUL を含む名前や値です", "msg_ini_names.html",
     "改行や NUL を含む名前や値です"},
    {MessageId::UnreadableSectionName, "セクション名「…」は読み戻せません", "msg_ini_names.html",
     "セクション名「…」は読み戻せません"},
    {MessageId::UnreadableKeyName, "キー名「…」は読み戻せません", "msg_ini_names.html",
     "キー名「…」は読み戻せません"},

    {MessageId::SettingsNotAllRead, "一部読み込めなかったレジストリがあります", "messages.html#registry",
     "一部読み込めなかったレジストリがあります"},
    {MessageId::SettingsNotWritten, "レジストリに書き込めません", "messages.html#registry",
     "レジストリに書き込めません"},
    {MessageId::SettingsNotDeleted, "レジストリが削除できません", "messages.html#registry",
     "レジストリが削除できません"},
    {MessageId::NoManual, "…に\nヘルプファイルが存在しません", "messages.html#help", "ヘルプファイルが存在しません"},
    {MessageId::NoHtmlHelp, "HTML ヘルプ（hhctrl.ocx）が無いため\nヘルプを表示できません", "messages.html#help",
     "HTML ヘルプ（hhctrl.ocx）が無いため ヘルプを表示できません"},
    {MessageId::MainWindowNotCreated, "Form1: the main window cannot be created", "msg_startup.html",
     "Form1: the main window cannot be created"},
    {MessageId::TabPageNotCreated, "Form1: a tab page cannot be created", "msg_startup.html",
     "Form1: a tab page cannot be created"},
    {MessageId::ProgressDialogNotCreated, "AbortBox: the progress dialog cannot be created", "msg_startup.html",
     "AbortBox: the progress dialog cannot be created"},
    {MessageId::AboutBoxNotCreated, "AboutBox: the About box cannot be created", "msg_startup.html",
     "AboutBox: the About box cannot be created"},

    {MessageId::MatchedByDiscId, "ディスクIDが一致（…）：…", "lrc_beside.html#reason", "ディスクIDが一致"},
    {MessageId::MatchedByLengths, "長さから求めたディスクIDが一致：…", "lrc_beside.html#reason",
     "長さから求めたディスクIDが一致"},
    {MessageId::MatchedByAlbumTitle, "アルバム名が一致：…", "lrc_beside.html#reason", "アルバム名が一致"},
    {MessageId::MatchedByTitlesAndLengths, "曲名と長さが一致：…", "lrc_beside.html#reason", "曲名と長さが一致"},
    {MessageId::TrackByNumberAndTitle, "曲番号と曲名", "lrc_beside.html#reason", "曲番号と曲名"},
    {MessageId::TrackByTitle, "曲名のみ", "lrc_beside.html#reason", "曲名のみ"},
    {MessageId::TrackByNumberOnly, "曲番号のみ（要確認）", "lrc_beside.html#reason", "曲番号のみ（要確認）"},
    {MessageId::TrackByNumber, "曲番号", "lrc_beside.html#reason", "曲番号"},
    {MessageId::TrackOutsideAlbum, "アルバムの外で曲名とアーティストが一致（要確認）", "lrc_beside.html#reason",
     "アルバムの外で曲名とアーティストが一致（要確認）"},
    {MessageId::TrackAlsoOnDiscs, "、ほかのＣＤ（…）にも同じ曲", "lrc_beside.html#reason", "ほかのＣＤ（…）にも同じ曲"},
    {MessageId::TrackEndsBeforeLyrics, "、最後の歌詞が音楽ファイルの終わりより後（要確認）", "lrc_beside.html#reason",
     "最後の歌詞が音楽ファイルの終わりより後（要確認）"},
    {MessageId::TrackInImage, "、ＣＤイメージのトラック…", "lrc_beside.html#image", "ＣＤイメージのトラック"},
    {MessageId::TrackNotFound, "見つかりません", "lrc_beside.html#reason", "見つかりません"},
    {MessageId::MatchSummary, "見つかった曲：… 曲　要確認の曲：… 曲　見つからない曲：… 曲", "lrc_beside.html#reason",
     "見つかった曲"},
    {MessageId::AlbumMatchesNoDisc, "どのＣＤとも一致しません", "lrc_beside.html#album",
     "どのＣＤとも一致しません"},
    {MessageId::AlbumMatchesSeveralDiscs, "複数のＣＤ（…）と一致するため使いません", "lrc_beside.html#album",
     "複数のＣＤ（…）と一致するため使いません"},
    {MessageId::FileNotAudio, "音楽ファイルとして読めません", "lrc_beside.html#unread", "音楽ファイルとして読めません"},
    {MessageId::FileUnreadable, "読み込めません", "lrc_beside.html#unread", "読み込めません"},
    {MessageId::LinkLoops, "上のフォルダか自分自身を指すリンクです", "lrc_beside.html#unread",
     "上のフォルダか自分自身を指すリンクです"},
    {MessageId::FolderUnread, "フォルダの中を読めません", "lrc_beside.html#unread", "フォルダの中を読めません"},
    {MessageId::ScanningMusicFolder, "音楽ファイルを調べています（… 個）", "lrc_beside.html#match",
     "音楽ファイルを調べています"},
    {MessageId::DoubtfulNotWritten, "曲番号だけで見つかったので、LRC ファイルを書きませんでした", "lrc_beside.html#reason",
     "曲番号だけで見つかったので"},
    {MessageId::OutsideAlbumNotWritten, "アルバムの外で曲名とアーティストだけで見つかったので、LRC ファイルを書きませんでした",
     "lrc_beside.html#reason", "アルバムの外で曲名とアーティストだけで見つかったので"},
    {MessageId::EndsBeforeLyricsNotWritten, "最後の歌詞が音楽ファイルの終わりより後なので、LRC ファイルを書きませんでした",
     "lrc_beside.html#reason", "最後の歌詞が音楽ファイルの終わりより後なので"},
    {MessageId::LRCFileLeftAlone, "るびてかが作ったものではないので、置き換えませんでした", "lrc_beside.html#left_alone",
     "るびてかが作ったものではないので"},
    {MessageId::AndMore, "ほか … 個", "lrc_beside.html#left_alone", "ほか"},
    {MessageId::TagOthersKept, "ほかのプログラムが書いた歌詞があるので、タグに書き込みませんでした",
     "lrc_tags.html#not_written", "ほかのプログラムが書いた歌詞があるので"},
    {MessageId::TagFileChanged, "照合のあとで変わったか無くなったので、タグに書き込みませんでした",
     "lrc_tags.html#not_written", "照合のあとで変わったか無くなったので"},
    {MessageId::TagFormatNotSupported, "この形式の音楽ファイルのタグには書き込みません", "lrc_tags.html#not_written",
     "この形式の音楽ファイルのタグには書き込みません"},
    {MessageId::TagFileNotReadable, "音楽ファイルとして読めないので、タグに書き込みませんでした",
     "lrc_tags.html#not_written", "音楽ファイルとして読めないので"},
    {MessageId::TagNotSafe, "音声やほかのタグをそのまま保てないので、タグに書き込みませんでした",
     "lrc_tags.html#not_written", "音声やほかのタグをそのまま保てないので"},
    {MessageId::TagNotWritten, "タグを書き込めませんでした（読み取り専用のファイルか、ディスクの空きが足りません）",
     "lrc_tags.html#not_written", "タグを書き込めませんでした"},
    {MessageId::TagFileInUse, "ほかのプログラムが開いているので、タグに書き込みませんでした",
     "lrc_tags.html#not_written", "ほかのプログラムが開いているので"},
    {MessageId::TagToWrite, "タグ：…", "lrc_tags.html#check", "タグ："},
    {MessageId::TagInPlace, "、その場で書き込み", "lrc_tags.html#check", "その場で書き込み"},
    {MessageId::TagByCopy, "、写しを作って入れ替え", "lrc_tags.html#check", "写しを作って入れ替え"},
    {MessageId::TagOthersToKeep, "タグ：ほかのプログラムが書いた歌詞があるので書き込みません", "lrc_tags.html#check",
     "タグ：ほかのプログラムが書いた歌詞があるので書き込みません"},
    {MessageId::LyricsToRemove, "るびてかが書いた歌詞（LRC ファイル … 個、タグ … 個）", "lrc_tags.html#remove",
     "るびてかが書いた歌詞"},
    {MessageId::AskRemoveLyrics, "これらを消しますか？", "lrc_tags.html#remove", "これらを消しますか？"},
    {MessageId::LyricsNotRemoved, "消せませんでした（読み取り専用か、調べたあとで変わったか、ディスクの空きが足りません）",
     "lrc_tags.html#remove", "消せませんでした"},
    {MessageId::LyricsRemoved, "LRC ファイル … 個とタグ … 個の歌詞を消しました", "lrc_tags.html#remove",
     "歌詞を消しました"},

    {MessageId::ErrorKind, "エラー", "rbtk_generate_msg.html#kind", "エラー"},
    {MessageId::WarningKind, "警告", "rbtk_generate_msg.html#kind", "警告"},
    {MessageId::InformationKind, "情報", "rbtk_generate_msg.html#kind", "情報"},

    {MessageId::CommandLineError, "rbtk-generate: …\n使い方は rbtk-generate --help で表示されます",
     "rbtk_generate_msg.html#options", "使い方は rbtk-generate --help で表示されます"},
    {MessageId::ArgumentNotShiftJis, "rbtk-generate: … 番目の引数に Shift-JIS で書けない文字があります",
     "rbtk_generate_msg.html#options", "番目の引数に Shift-JIS で書けない文字があります"},
    {MessageId::UnknownOption, "知らないオプションです: …", "rbtk_generate_msg.html#options",
     "知らないオプションです"},
    {MessageId::ValueMissing, "… には値が必要です", "rbtk_generate_msg.html#options", "値が必要です"},
    {MessageId::OptionNeedsOption, "… は … と一緒に指定して下さい", "rbtk_generate_msg.html#options",
     "と一緒に指定して下さい"},
    {MessageId::BadNameMode, "… の値「…」は使えません（serial か title）", "rbtk_generate_msg.html#options",
     "値「…」は使えません（serial か title）"},
    {MessageId::SourceNotGiven, "--source でぺのらとのディスクを指定して下さい", "rbtk_generate_msg.html#options",
     "--source でぺのらとのディスクを指定して下さい"},
    {MessageId::DataFilesNotGiven, "データファイルを指定して下さい", "rbtk_generate_msg.html#options",
     "データファイルを指定して下さい"},
    {MessageId::SummaryCounts, "…: ディスク …、トラック …、キュー …", "rbtk_generate_msg.html#summary",
     "ディスク …、トラック …、キュー …"},
    {MessageId::SummaryProblems, "／問題 … 件", "rbtk_generate_msg.html#summary", "問題 … 件"},
    {MessageId::SummaryFiles, "／書き込んだファイル", "rbtk_generate_msg.html#summary", "書き込んだファイル"},
    {MessageId::SummaryStopped, "（途中で中止）", "rbtk_generate_msg.html#summary", "途中で中止"},
};

// The placeholder of the texts above, in the literals' own encoding: Shift-JIS
// in every build that a user runs, UTF-8 in the fuzzing build (clang).
inline constexpr std::string_view kPlaceholder = "…";

// Where the next placeholder of `text` begins at or after `from`, or npos.
// In Shift-JIS the search goes by whole characters, since a trail byte may
// look like the placeholder's first byte; UTF-8 never needs that.
constexpr std::size_t FindPlaceholder(std::string_view text, std::size_t from = 0) {
  constexpr bool kShiftJis = kPlaceholder.size() == 2;
  while (from < text.size()) {
    if (text.substr(from, kPlaceholder.size()) == kPlaceholder) return from;
    from += kShiftJis ? CharLength(text, from) : 1;
  }
  return std::string_view::npos;
}

constexpr std::size_t PlaceholderCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = FindPlaceholder(text); at != std::string_view::npos;
       at = FindPlaceholder(text, at + kPlaceholder.size())) {
    ++count;
  }
  return count;
}

constexpr const CatalogMessage& CatalogEntry(MessageId id) { return kMessageCatalog[static_cast<std::size_t>(id)]; }

// The catalogue lists every message once, in the order of MessageId.
constexpr bool CatalogInOrder() {
  std::size_t i = 0;
  for (const CatalogMessage& message : kMessageCatalog) {
    if (static_cast<std::size_t>(message.id) != i++) return false;
  }
  return i == static_cast<std::size_t>(MessageId::SummaryStopped) + 1;
}
static_assert(CatalogInOrder(), "kMessageCatalog must list every MessageId once, in order");

// `text` with `values` in place of its placeholders, in turn: one value for
// each placeholder (MessageText checks that).
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

// The message `id` with `values` in place of its "…", in turn; the number of
// values is checked when the call is compiled.
template <MessageId id, class... Values>
std::string MessageText(const Values&... values) {
  static_assert(PlaceholderCount(CatalogEntry(id).text) == sizeof...(Values),
                "one value for each \"…\" of the message");
  return FillPlaceholders(CatalogEntry(id).text, {std::string_view(values)...});
}

// The caption of a message box of this type, and rbtk-generate's prefix.
std::string_view MessageKindName(MessageType type);

}  // namespace rbtk
