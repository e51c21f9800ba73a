// Identifiers of the About box's template (about_box.rc); the names after the
// prefix are the controls' own names.
#pragma once

#define IDD_AboutBox 300
#define IDC_AboutBox_Panel1 3000
#define IDC_AboutBox_Image2 3001
#define IDC_AboutBox_Label2 3002
#define IDC_AboutBox_Label1 3003
#define IDC_AboutBox_Label7 3004
#define IDC_AboutBox_Version 3005
#define IDC_AboutBox_Label8 3006
#define IDC_AboutBox_Label3 3007
#define IDC_AboutBox_Label4 3008
#define IDC_AboutBox_Label5 3009
#define IDC_AboutBox_URL 3010
#define IDC_AboutBox_mailto 3011
#define IDC_AboutBox_Label6 3012
#define IDC_AboutBox_Button1 IDOK
