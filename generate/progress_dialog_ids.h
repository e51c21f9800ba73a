// Identifiers of the progress dialog's template (progress_dialog.rc); the
// names after the prefix are the controls' own names. AbortButton is the
// dialog's cancel button, so Esc presses it.
#pragma once

#define IDD_AbortBox 400
#define IDC_AbortBox_Label4 4001
#define IDC_AbortBox_Status0 4002
#define IDC_AbortBox_Label2 4003
#define IDC_AbortBox_Status1 4004
#define IDC_AbortBox_Label3 4005
#define IDC_AbortBox_Status2 4006
#define IDC_AbortBox_Label1 4007
#define IDC_AbortBox_ProgressBar1 4008
#define IDC_AbortBox_Status3 4009
#define IDC_AbortBox_AbortButton IDCANCEL
