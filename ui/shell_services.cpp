/*
 * Keeps the table of shell functions in one variable that starts with the Windows ones. Shell
 * returns a reference to it, so a reference already held sees a later replacement too.
 */
#include "shell_services.h"

#include <shellapi.h>

#include "html_help.h"
#include "platform/windows_text.h"
#include "select_folder.h"

namespace rbtk {
namespace {

void ShellOpen(HWND owner, const std::string& address) {
  ShellExecuteW(owner, L"open", ToWide(address).c_str(), nullptr, nullptr, SW_SHOW);
}

ShellServices current{SelectFolder, ShowHtmlHelp, ShellOpen};

}  // namespace

const ShellServices& Shell() { return current; }

ShellServices SetShellServices(const ShellServices& services) {
  ShellServices previous = current;
  current = services;
  return previous;
}

}  // namespace rbtk
