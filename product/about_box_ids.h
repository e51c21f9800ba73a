// Identifiers of the About box's template (about_box.rc); the names after the
// prefix are the controls' own names.
#pragma once

#define IDD_AboutBox 300
#define IDC_AboutBox_Panel1 3000  // the sunken panel around the texts
#define IDC_AboutBox_Image2 3001  // the program's icon
#define IDC_AboutBox_Label2 3002  // the title "るびてか"
#define IDC_AboutBox_Label1 3003  // first line of the motto: the singer's name
#define IDC_AboutBox_Label7 3004  // second line of the motto
#define IDC_AboutBox_Version 3005
#define IDC_AboutBox_Label8 3006  // the donation keyword, a link to its help topic
#define IDC_AboutBox_Label3 3007  // the years of the ownership notice
#define IDC_AboutBox_Label4 3008  // the maker's name
#define IDC_AboutBox_Label5 3009  // the rights of the ownership notice
#define IDC_AboutBox_URL 3010
#define IDC_AboutBox_mailto 3011
#define IDC_AboutBox_Label6 3012  // an empty line below the links
#define IDC_AboutBox_Button1 IDOK  // OK
