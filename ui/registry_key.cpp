/*
 * Holds at most one open registry key and converts names and texts on their way to and from the
 * wide functions. Open replaces the key held, and a null key_ means that none is open. Without a
 * key the queries and DeleteValue answer false and ReadText gives the empty text, while
 * ReadInteger and the writes raise through Fail.
 */
#include "registry_key.h"

#include <shlwapi.h>

#include <vector>

#include "platform/windows_text.h"

namespace rbtk {
namespace {

// `what` continues the sentence after the quoted name, so it begins with a Japanese particle.
[[noreturn]] void Fail(const std::string& name, const char* what) {
  throw RegistryError("レジストリの値「" + name + "」" + what);
}

}  // namespace

// Also false for a key that exists but may not be read.
bool RegistryKey::KeyExists(const std::string& path) {
  RegistryKey key;
  return key.Open(path, Access::ReadOnly);
}

bool RegistryKey::DeleteTree(const std::string& path) {
  return SHDeleteKeyW(HKEY_CURRENT_USER, ToWide(path).c_str()) == ERROR_SUCCESS;
}

bool RegistryKey::Open(const std::string& path, Access access) {
  // Comes first, so that a failed Open leaves no key rather than the former one.
  Close();
  std::wstring widePath = ToWide(path);
  LONG result;
  if (access == Access::Create) {
    result = RegCreateKeyExW(HKEY_CURRENT_USER, widePath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_READ | KEY_WRITE, nullptr, &key_, nullptr);
  } else {
    REGSAM rights = access == Access::ReadOnly ? KEY_READ : KEY_READ | KEY_WRITE;
    result = RegOpenKeyExW(HKEY_CURRENT_USER, widePath.c_str(), 0, rights, &key_);
  }
  if (result != ERROR_SUCCESS) key_ = nullptr;
  return key_ != nullptr;
}

void RegistryKey::Close() {
  if (key_) RegCloseKey(key_);
  key_ = nullptr;
}

// A value of any type counts, so ReadText can still raise for one that is not text.
bool RegistryKey::ValueExists(const std::string& name) const {
  return key_ && RegQueryValueExW(key_, ToWide(name).c_str(), nullptr, nullptr, nullptr, nullptr) ==
                     ERROR_SUCCESS;
}

bool RegistryKey::HasSubkeys() const {
  DWORD subkeys = 0;
  return key_ && RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
         subkeys > 0;
}

std::string RegistryKey::ReadText(const std::string& name) const {
  if (!ValueExists(name)) return {};
  std::wstring wideName = ToWide(name);
  // The value may change between asking its size and reading it.
  for (;;) {
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key_, wideName.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) {
      Fail(name, "を読み込めません");
    }
    if (type != REG_SZ) Fail(name, "は文字列ではありません");
    // One element more than the value needs: "ab" with its NUL has 6 bytes, giving 4 elements and
    // a size of 8 bytes.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    LONG result = RegQueryValueExW(key_, wideName.c_str(), nullptr, &type,
                                   reinterpret_cast<BYTE*>(buffer.data()), &size);
    // The value has grown since its size was asked, so the next round asks again.
    if (result == ERROR_MORE_DATA) continue;
    if (result != ERROR_SUCCESS) Fail(name, "を読み込めません");
    // The type is checked again, since it may have changed along with the value.
    if (type != REG_SZ) Fail(name, "は文字列ではありません");
    buffer.back() = L'\0';  // a value stored without its terminating NUL
    return FromWide(buffer.data());
  }
}

std::int32_t RegistryKey::ReadInteger(const std::string& name) const {
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof(value);
  // A value longer than 4 bytes fails here with ERROR_MORE_DATA, so a longer text is reported as
  // unreadable, not as being no number.
  if (!key_ || RegQueryValueExW(key_, ToWide(name).c_str(), nullptr, &type,
                                reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS) {
    Fail(name, "を読み込めません");
  }
  if (type != REG_DWORD || size != sizeof(value)) Fail(name, "は数値ではありません");
  return static_cast<std::int32_t>(value);
}

void RegistryKey::WriteText(const std::string& name, std::string_view text) {
  WriteWideText(name, ToWide(text));
}

void RegistryKey::WriteWideText(const std::string& name, std::wstring_view text) {
  // A string_view need not end in a NUL, but the stored value should; the copy supplies it and the
  // size counts it: "D:\" gives (3 + 1) * 2 = 8 bytes.
  std::wstring terminated(text);
  DWORD bytes = static_cast<DWORD>((terminated.size() + 1) * sizeof(wchar_t));
  if (!key_ || RegSetValueExW(key_, ToWide(name).c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(terminated.c_str()), bytes) != ERROR_SUCCESS) {
    Fail(name, "に書き込めません");
  }
}

void RegistryKey::WriteInteger(const std::string& name, std::int32_t value) {
  // Negative numbers keep their bits: -1 is stored as 0xFFFFFFFF, and ReadInteger turns it back
  // into -1.
  DWORD number = static_cast<DWORD>(value);
  if (!key_ || RegSetValueExW(key_, ToWide(name).c_str(), 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&number), sizeof(number)) != ERROR_SUCCESS) {
    Fail(name, "に書き込めません");
  }
}

bool RegistryKey::DeleteValue(const std::string& name) {
  return key_ && RegDeleteValueW(key_, ToWide(name).c_str()) == ERROR_SUCCESS;
}

}  // namespace rbtk
