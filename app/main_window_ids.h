// Resource and control identifiers of the main window Form1, its five tab
// pages and its menu, shared by main_window.rc and the code. The names after
// the prefix are the controls' own names; a name that does not say what its
// control is carries a comment. Control identifiers are unique across the
// pages, so that one number finds one control; the DSMP and Winamp pages
// have the same shape (control_states.h).
#pragma once

#define IDI_RBTK 1
#define IDR_MainMenu1 100  // the main menu

#define IDD_Form1 100  // the main window
#define IDD_PAGE_rbtk 101
#define IDD_PAGE_CDWords 102
#define IDD_PAGE_DSMP 103
#define IDD_PAGE_Winamp 104
#define IDD_PAGE_LRC 105

// Form1
#define IDC_PageControl1 1000  // the tab control that holds the pages
#define IDC_Button_Run 1001
#define IDC_Button_Help 1002
#define IDC_Button_Exit 1003

// Page rbtk
#define IDC_GroupBox1 1100  // group of the operating options ("動作設定")
#define IDC_FUseRegistry 1101
#define IDC_FUseUpcheck 1102
#define IDC_GroupBox2 1103  // group of the source disc ("ディスク／フォルダの設定")
#define IDC_Label_PathPenorat 1104
#define IDC_PathPenorat 1105
#define IDC_Button2 1106  // browse button of the source disc

// Page CDWords
#define IDC_GroupBox5 1200  // group of the CD-Words check box ("動作設定")
#define IDC_FCDWords 1201
#define IDC_Group_CDWordsPath 1202
#define IDC_Label_PathCDWords 1203
#define IDC_PathCDWords 1204
#define IDC_Button_PathCDWords 1205
#define IDC_Label_PathCDWordsData 1206
#define IDC_PathCDWordsData 1207
#define IDC_Button_PathCDWordsData 1208

// Page DSMP
#define IDC_GroupBox6 1300  // group of the DSMP check box ("動作設定")
#define IDC_FDSMP 1301
#define IDC_Group_DSMPPath 1302
#define IDC_Label_PathDSMPData 1303
#define IDC_PathDSMPData 1304
#define IDC_Button_PathDSMPData 1305
#define IDC_FDSMPCreateFolder 1306
#define IDC_Label_DSMP1 1307  // heading of the file-name row ("ファイル名の形式")
#define IDC_FDSMPFilenamefromSongs 1308
#define IDC_FDSMPFilenameSerial 1309  // serial names; no caption of its own
#define IDC_DSMPPrefix 1310
#define IDC_Label_DSMP2 1311  // "＋連番" after the prefix: caption of the serial button

// Page Winamp
#define IDC_GroupBox4 1400  // group of the Winamp options ("動作設定")
#define IDC_FWinamp 1401
#define IDC_FWinampEX 1402
#define IDC_Group_WinampPath 1403
#define IDC_Label_PathWinampData 1404
#define IDC_PathWinampData 1405
#define IDC_Button_PathWinampData 1406
#define IDC_FWinampCreateFolder 1407
#define IDC_Label_Winamp1 1408  // heading of the file-name row ("ファイル名の形式")
#define IDC_FWinampFilenamefromSongs 1409
#define IDC_FWinampFilenameSerial 1410  // serial names; no caption of its own
#define IDC_WinampPrefix 1411
#define IDC_Label_Winamp2 1412  // "＋連番" after the prefix: caption of the serial button

// Page LRC
#define IDC_GroupBox7 1500  // group of the LRC options ("動作設定")
#define IDC_FLRC 1501
#define IDC_FLRCGapLines 1502
#define IDC_Label_LRCEncoding 1503
#define IDC_FLRCUTF8 1504
#define IDC_FLRCShiftJIS 1505
#define IDC_Group_LRCPath 1506
#define IDC_Label_PathLRCData 1507
#define IDC_PathLRCData 1508
#define IDC_Button_PathLRCData 1509
#define IDC_Label_LRCNameTemplate 1510
#define IDC_LRCNameTemplate 1511
#define IDC_Button_LRCNameDefault 1512
#define IDC_FLRCBeside 1513
#define IDC_Label_PathLRCMusic 1514
#define IDC_PathLRCMusic 1515  // the user's music folder
#define IDC_Button_PathLRCMusic 1516
#define IDC_FLRCReplaceOthers 1517
#define IDC_FLRCTags 1518
#define IDC_FLRCSylt 1519

// MainMenu1
#define IDM_New1 40001  // generate lyric files (the command of Button_Run)
#define IDM_Exit1 40002  // exit
#define IDM_HelpthisPage 40003  // help on the page shown
#define IDM_Contents1 40004  // the manual's contents
#define IDM_SearchforHelpOn1 40005  // the manual's search
#define IDM_HowtoUseHelp1 40006  // help on the help viewer
#define IDM_About1 40007  // the About box
#define IDM_RemoveLyrics1 40008  // remove what runs wrote under the music folder
