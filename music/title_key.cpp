#include "title_key.h"

#include <cstdlib>
#include <memory>

#include <utf8proc.h>

namespace rbtk {
namespace {

// NFKC with case folding. Default-ignorable code points (joiners, variation
// selectors such as a kanji's ideographic variant) go too: a reader sees
// no difference where they stand.
constexpr auto kKeyForm = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPAT | UTF8PROC_COMPOSE |
                                                         UTF8PROC_CASEFOLD | UTF8PROC_IGNORE);

// Separators (Z*), punctuation (P*), symbols (S*) and the other (C*)
// categories: control, format, surrogate, private use and unassigned.
bool LeftOut(utf8proc_int32_t codePoint) {
  switch (utf8proc_category(codePoint)) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
    case UTF8PROC_CATEGORY_PC:
    case UTF8PROC_CATEGORY_PD:
    case UTF8PROC_CATEGORY_PS:
    case UTF8PROC_CATEGORY_PE:
    case UTF8PROC_CATEGORY_PI:
    case UTF8PROC_CATEGORY_PF:
    case UTF8PROC_CATEGORY_PO:
    case UTF8PROC_CATEGORY_SM:
    case UTF8PROC_CATEGORY_SC:
    case UTF8PROC_CATEGORY_SK:
    case UTF8PROC_CATEGORY_SO:
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CO:
    case UTF8PROC_CATEGORY_CN:
      return true;
    default:
      return false;
  }
}

// Kana and kanji that the key's mapping leaves as they are, and that
// compose with nothing that a title of them alone holds.
bool KeepsItsForm(char32_t codePoint) {
  return (codePoint >= 0x3041 && codePoint <= 0x3096) ||  // hiragana
         (codePoint >= 0x30A1 && codePoint <= 0x30FA) ||  // katakana
         codePoint == 0x30FC ||                           // the long vowel mark
         (codePoint >= 0x4E00 && codePoint <= 0x9FEF);    // kanji
}

// The key of a title of ASCII and of kana and kanji that keep their form,
// made without the mapping, which costs thousands of instructions a title:
// ASCII letters folded to small, digits and those kana and kanji kept, the
// rest of ASCII (spaces, punctuation, symbols, controls) left out. False
// for any other title, `key` then holding nothing of use.
bool PlainTitleKey(std::string_view utf8, std::string& key) {
  key.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) {
      if (lead >= 'A' && lead <= 'Z') {
        key += static_cast<char>(lead - 'A' + 'a');
      } else if ((lead >= 'a' && lead <= 'z') || (lead >= '0' && lead <= '9')) {
        key += static_cast<char>(lead);
      }
      ++at;
      continue;
    }
    // Those kana and kanji are three bytes each: 1110xxxx 10xxxxxx 10xxxxxx.
    if ((lead & 0xF0) != 0xE0 || utf8.size() - at < 3) return false;
    const auto second = static_cast<unsigned char>(utf8[at + 1]);
    const auto third = static_cast<unsigned char>(utf8[at + 2]);
    if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80) return false;
    const char32_t codePoint = (lead & 0x0Fu) << 12 | (second & 0x3Fu) << 6 | (third & 0x3Fu);
    if (!KeepsItsForm(codePoint)) return false;
    key.append(utf8.substr(at, 3));
    at += 3;
  }
  return true;
}

}  // namespace

std::string TitleKey(std::string_view utf8) {
  std::string plain;
  if (PlainTitleKey(utf8, plain)) return plain;

  utf8proc_uint8_t* mapped = nullptr;
  const utf8proc_ssize_t length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                                               static_cast<utf8proc_ssize_t>(utf8.size()), &mapped, kKeyForm);
  if (length < 0) return {};  // not UTF-8: nothing was allocated
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(mapped, &std::free);

  std::string key;
  for (utf8proc_ssize_t at = 0; at < length;) {
    utf8proc_int32_t codePoint = 0;
    // What utf8proc_map wrote is valid UTF-8: every step moves on.
    const utf8proc_ssize_t size = utf8proc_iterate(mapped + at, length - at, &codePoint);
    if (!LeftOut(codePoint)) key.append(reinterpret_cast<const char*>(mapped + at), static_cast<std::size_t>(size));
    at += size;
  }
  return key;
}

}  // namespace rbtk
