/*
 * Turns a list of files into text short enough for a message box, and puts it in front of the
 * reason when a warning is due.
 */
#include "paths_message.h"

#include "message_catalog.h"
#include "message_dlg.h"

namespace rbtk {
namespace {

// How many files a message names; the rest it counts.
constexpr std::size_t kPathsShown = 10;

}  // namespace

std::string PathLines(const std::vector<NativePath>& files) {
  std::string text;
  for (std::size_t i = 0; i < files.size() && i < kPathsShown; ++i) text += ShownNativePath(files[i]) + "\n";
  // Twelve files give ten lines and one more that counts 2; exactly ten give no such line.
  if (files.size() > kPathsShown) {
    text += MessageText<MessageId::AndMore>(std::to_string(files.size() - kPathsShown)) + "\n";
  }
  return text;
}

void ShowPathsWarning(const std::vector<NativePath>& files, const std::string& why, int helpContext) {
  if (!files.empty()) MessageDlg(PathLines(files) + why, MessageType::Warning, kButtonOk, helpContext);
}

}  // namespace rbtk
