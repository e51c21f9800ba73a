// MessageDlg on Windows: a modal dialog with the message's icon, its text and
// exactly the buttons asked for, in the order OK, Abort, Ignore, Help.
#pragma once

#include "message_dlg.h"

namespace rbtk {

class MessageDialogPresenter final : public MessagePresenter {
 public:
  // Owned by the thread's active window, which it disables meanwhile, and
  // centred on the screen. Help, and F1 whether Help is shown or not, shows
  // the message's help topic and leaves the dialog open; Esc and the close
  // box answer Cancel.
  MessageResult Present(const Message& message) override;
};

}  // namespace rbtk
