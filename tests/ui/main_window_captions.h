// Captions of the main window as the user reads them, checked in the window
// tests and on a running rbtk.exe from another process.
#pragma once

#include "main_window_ids.h"

namespace rbtk::test {

inline constexpr const wchar_t* kMainWindowCaption = L"るびてか";

struct ControlCaption {
  int id;
  const wchar_t* caption;
};

// A sample from every page and the buttons below them, Japanese and not.
inline constexpr ControlCaption kControlCaptions[] = {
    {IDC_GroupBox1, L"動作設定"},
    {IDC_GroupBox2, L"ディスク／フォルダの設定"},
    {IDC_Label_PathPenorat, L"ぺのらと「ぱる弐」が存在するディスク"},
    {IDC_FUseUpcheck, L"更新風鐸に対応する"},
    {IDC_Button_PathCDWords, L"参照"},
    {IDC_FDSMPCreateFolder, L"ＣＤごとにフォルダを作成する"},
    {IDC_FDSMPFilenameSerial, L" "},
    {IDC_Label_DSMP2, L"＋連番"},
    {IDC_FWinampEX, L"拡張タイムタグ形式（１０ミリ秒単位）で出力する"},
    {IDC_FLRCGapLines, L"歌詞の途切れる時刻に消去のタグを出力する"},
    {IDC_FLRCReplaceOthers, L"他のプログラムが作った歌詞も置き換える"},
    {IDC_FLRCTags, L"音楽ファイルのタグに書き込む"},
    {IDC_FLRCSylt, L"MP3 には同期歌詞（SYLT）も書き込む"},
    {IDC_Button_Run, L"歌詞ファイル生成(&N)"},
    {IDC_Button_Exit, L"終了(&X)"},
};

}  // namespace rbtk::test
