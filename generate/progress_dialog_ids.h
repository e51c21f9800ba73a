// Identifiers of the progress dialog's template (progress_dialog.rc); the
// names after the prefix are the controls' own names. AbortButton is the
// dialog's cancel button, so Esc presses it.
#pragma once

#define IDD_AbortBox 400
#define IDC_AbortBox_Label4 4001  // caption "ファイル名　："
#define IDC_AbortBox_Status0 4002  // the data file's name
#define IDC_AbortBox_Label2 4003  // caption "ディスク名　："
#define IDC_AbortBox_Status1 4004  // the disc's title
#define IDC_AbortBox_Label3 4005  // caption "曲名　："
#define IDC_AbortBox_Status2 4006  // the song's title
#define IDC_AbortBox_Label1 4007  // caption "処理状況　："
#define IDC_AbortBox_ProgressBar1 4008  // how far the data file has got
#define IDC_AbortBox_Status3 4009  // the same as a percentage
#define IDC_AbortBox_AbortButton IDCANCEL
