// Identifiers of the match dialog's template (match_dialog.rc). Start is the
// dialog's OK button and Cancel its cancel button, so Enter and Esc press
// them.
#pragma once

#define IDD_MatchDialog 500
#define IDC_MatchDialog_TracksLabel 5001  // what the tick of a row means
#define IDC_MatchDialog_Tracks 5002       // one row per track and audio file found
#define IDC_MatchDialog_AlbumsLabel 5003  // caption of the list below
#define IDC_MatchDialog_Albums 5004       // the album folders that serve no disc
#define IDC_MatchDialog_Summary 5005      // how many tracks were found, doubtful, not found
#define IDC_MatchDialog_Start IDOK
#define IDC_MatchDialog_Cancel IDCANCEL
