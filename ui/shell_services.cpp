#include "shell_services.h"

#include <shellapi.h>

#include "platform/windows_text.h"
#include "select_folder.h"

namespace rbtk {
namespace {

void WinHelpShow(HWND owner, const HelpRequest& request) {
  std::wstring keyword = ToWide(request.keyword);
  bool byKeyword = request.command == HELP_KEY || request.command == HELP_PARTIALKEY;
  ULONG_PTR datum = byKeyword ? reinterpret_cast<ULONG_PTR>(keyword.c_str()) : request.datum;
  WinHelpW(owner, ToWide(request.file).c_str(), request.command, datum);
}

void ShellOpen(HWND owner, const std::string& address) {
  ShellExecuteW(owner, L"open", ToWide(address).c_str(), nullptr, nullptr, SW_SHOW);
}

ShellServices current{SelectFolder, WinHelpShow, ShellOpen};

}  // namespace

const ShellServices& Shell() { return current; }

ShellServices SetShellServices(const ShellServices& services) {
  ShellServices previous = current;
  current = services;
  return previous;
}

}  // namespace rbtk
