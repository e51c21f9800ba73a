// Titles compared as a person reads them.
#pragma once

#include <string>
#include <string_view>

namespace rbtk {

// The key of a UTF-8 title: Unicode NFKC, case folded, with spaces,
// punctuation and symbols left out, so that full-width and half-width
// forms, NFC and NFD kana, letter case and "〜" against "～" compare
// equal. Empty for a title with none of the rest, or that is not UTF-8:
// an empty key matches nothing.
std::string TitleKey(std::string_view utf8);

}  // namespace rbtk
