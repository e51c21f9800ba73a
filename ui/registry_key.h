// The registry of the current user, as the settings store and the
// update-checker registration use it, over the wide registry functions.
//
// Paths lie below HKEY_CURRENT_USER, written with "\" separators and without
// a leading "\". Names and texts are the program's Shift-JIS, converted
// through code page 932, so that a Japanese Windows reads back the same
// bytes. Opening and deleting report success or failure and raise nothing;
// reads and writes that fail raise RegistryError, which ends the caller's
// block of registry work.
#pragma once

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rbtk {

class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RegistryKey {
 public:
  enum class Access {
    ReadOnly,
    ReadWrite,  // an existing key only
    Create,     // read and write; the key and missing parents are created
  };

  RegistryKey() = default;
  ~RegistryKey() { Close(); }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  static bool KeyExists(const std::string& path);
  // Deletes the key with its values and every subkey below it. False when it
  // could not, also when there was no such key.
  static bool DeleteTree(const std::string& path);

  // Closes the key held, if any, then opens `path`.
  bool Open(const std::string& path, Access access);
  void Close();

  bool ValueExists(const std::string& name) const;
  bool HasSubkeys() const;

  // A text value (REG_SZ); the empty text when there is no such value. Text
  // after an embedded NUL is not part of it.
  std::string ReadText(const std::string& name) const;
  // A 32-bit number (REG_DWORD); raises when it is missing or of another type.
  std::int32_t ReadInteger(const std::string& name) const;
  // A number read as a flag: any value but 0 is on.
  bool ReadFlag(const std::string& name) const { return ReadInteger(name) != 0; }

  void WriteText(const std::string& name, std::string_view text);
  // For texts that come from Windows itself, such as a file path, which may
  // hold characters without a Shift-JIS form.
  void WriteWideText(const std::string& name, std::wstring_view text);
  void WriteInteger(const std::string& name, std::int32_t value);
  void WriteFlag(const std::string& name, bool on) { WriteInteger(name, on ? 1 : 0); }

  // False when the value could not be deleted, also when it was missing.
  bool DeleteValue(const std::string& name);

 private:
  HKEY key_ = nullptr;
};

}  // namespace rbtk
