// The console on Windows: arguments come as UTF-16, and text goes out through
// the wide console functions, or in the console's code page when redirected.
#include <windows.h>

#include <shellapi.h>

#include "platform/windows_text.h"
#include "terminal.h"

namespace rbtk::cli {
namespace {

constexpr UINT kShiftJis = 932;

HANDLE Handle(Stream stream) {
  return GetStdHandle(stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// Code page `codePage` from UTF-16; false when a character has no form there.
bool FromUtf16(const std::wstring& wide, UINT codePage, std::string& text) {
  text.clear();
  if (wide.empty()) return true;
  int size = static_cast<int>(wide.size());
  BOOL usedDefault = FALSE;
  // UTF-8 writes every character and takes neither flag nor default.
  bool exact = codePage != CP_UTF8;
  DWORD flags = exact ? WC_NO_BEST_FIT_CHARS : 0;
  BOOL* defaultUsed = exact ? &usedDefault : nullptr;
  int length = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, defaultUsed);
  if (length <= 0) return false;
  text.resize(static_cast<std::size_t>(length));
  WideCharToMultiByte(codePage, flags, wide.data(), size, text.data(), length, nullptr, defaultUsed);
  return !usedDefault;
}

}  // namespace

bool ReadArguments(int, char**, std::vector<std::string>& arguments, int& unconvertible) {
  arguments.clear();
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return false;
  bool converted = true;
  for (int i = 1; i < count && converted; ++i) {
    std::string text;
    converted = FromUtf16(wide[i], kShiftJis, text);
    arguments.push_back(text);
    unconvertible = i;
  }
  LocalFree(wide);
  return converted;
}

namespace {

// Text from UTF-16 exactly on the console; in the console's code page when
// redirected, with "?" for what it cannot write.
void WriteWide(Stream stream, const std::wstring& wide) {
  HANDLE handle = Handle(stream);
  DWORD written = 0;
  if (IsTerminal(stream)) {
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  UINT codePage = GetConsoleOutputCP();
  std::string bytes;
  FromUtf16(wide, codePage != 0 ? codePage : GetACP(), bytes);
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

void Write(Stream stream, const std::string& text) { WriteWide(stream, ToWide(text)); }

void WritePath(Stream stream, const std::string& before, const NativePath& path, const std::string& after) {
  WriteWide(stream, ToWide(before) + path.native() + ToWide(after));
}

bool IsTerminal(Stream stream) {
  DWORD mode = 0;
  return GetConsoleMode(Handle(stream), &mode) != 0;
}

}  // namespace rbtk::cli
