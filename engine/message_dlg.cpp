/*
 * Keeps one process-wide presenter and passes each message on to it, so a front end must install
 * one before the first MessageDlg call.
 */
#include "message_dlg.h"

#include <stdexcept>

namespace rbtk {
namespace {
// Not owned here.
MessagePresenter* installed = nullptr;
}

MessagePresenter* SetMessagePresenter(MessagePresenter* presenter) {
  MessagePresenter* previous = installed;
  installed = presenter;
  return previous;
}

MessageResult MessageDlg(const std::string& text, MessageType type, unsigned buttons,
                         int helpContext) {
  if (!installed) throw std::logic_error("MessageDlg: no message presenter installed");
  return installed->Present(Message{text, type, buttons, helpContext});
}

}  // namespace rbtk
