// MessageDlg: every message the program shows its user. What the user sees
// depends on the front end: the Windows program shows a modal dialog, the
// command line prints, tests script the answers. Each installs its
// MessagePresenter; the engine only calls MessageDlg.
#pragma once

#include <string>

namespace rbtk {

enum class MessageType { Error, Warning, Information };

// The buttons of a message, combined with |.
enum MessageButtons : unsigned {
  kButtonOk = 1,
  kButtonAbort = 2,
  kButtonIgnore = 4,
  kButtonHelp = 8,
};

// The answer. Help opens the help topic and closes nothing, so it is never an
// answer; Cancel is the answer of Esc or the close box.
enum class MessageResult { Ok, Abort, Ignore, Cancel };

struct Message {
  std::string text;  // Shift-JIS; "\n" breaks lines
  MessageType type;
  unsigned buttons;  // MessageButtons
  int helpContext;   // topic of the help file
};

class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // Shows the message modally and returns the user's answer.
  virtual MessageResult Present(const Message& message) = 0;
};

// Installs the presenter for the rest of the process (or until the next call)
// and returns the previous one. The caller keeps `presenter` alive meanwhile.
MessagePresenter* SetMessagePresenter(MessagePresenter* presenter);

// Shows a message through the installed presenter. Throws std::logic_error
// when none is installed: a front end that can show nothing is a programming
// error, not a silent "OK".
MessageResult MessageDlg(const std::string& text, MessageType type, unsigned buttons,
                         int helpContext);

}  // namespace rbtk
