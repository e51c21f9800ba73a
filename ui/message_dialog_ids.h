// Identifiers of the message dialog's template (message_dialog.rc). Its
// buttons use the system's command identifiers, so that Esc and the close
// box arrive as IDCANCEL.
#pragma once

#define IDD_MessageDlg 200
#define IDC_MessageIcon 2001
#define IDC_MessageText 2002
