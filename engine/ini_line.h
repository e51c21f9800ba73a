// How one line of an INI file reads, by the rules of the Windows profile
// functions (GetPrivateProfileString), on raw Shift-JIS bytes.
//
//   [name]       a section header: the name runs from "[" to the last "]" of
//                the line, spaces around it trimmed; text after "]" is ignored
//   ; text       a comment, never a key
//   name=value   a key: name and value trimmed, split at the first "="
//   name         a key without a value (also "[" without "]"): found by name,
//                where it hides later keys of that name, but read as missing
//                and not listed, as the profile functions do
//   (blank)      only spaces and control characters
//
// "Spaces" are the bytes 00-20, which can never be the second byte of a
// double-byte character; "]" can (ゾ is 83 5D), so it is searched for by
// whole characters.
#pragma once

#include <string>
#include <string_view>

namespace rbtk {

enum class IniLineKind { Blank, Comment, Header, Key };

// Names and value are views into the line that was parsed.
struct IniLine {
  IniLineKind kind = IniLineKind::Blank;
  // Header: the section name. Key: the key name. Else empty.
  std::string_view name;
  // Key with a value: where the text after the "=" begins in the line, and
  // the value as written, trimmed, quotes kept.
  bool hasValue = false;
  std::size_t valueColumn = 0;
  std::string_view value;
};

// `text` is one line without its line end.
IniLine ParseIniLine(std::string_view text);

// The value a reader sees: one pair of matching double or single quotes
// around `value` removed.
std::string_view UnquoteIniValue(std::string_view value);

// The form under which a section or key name is looked up: spaces trimmed and
// ASCII letters in lower case. Second bytes of double-byte characters are
// left alone, so テ (83 65) and ウ (83 45) stay different names.
std::string IniLookupName(std::string_view name);
// The same as a view: of `name` itself where it is already in that form,
// else of `room`, which then holds it. A room kept from lookup to lookup
// costs no allocation.
std::string_view IniLookupForm(std::string_view name, std::string& room);

}  // namespace rbtk
