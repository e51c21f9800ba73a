// Shift-JIS in tag fields marked Latin-1. Japanese tag editors wrote the
// code page's bytes into the fields that have no encoding of their own (the
// ID3v1 tag, ID3v2 text frames of encoding 0) for years; read as Latin-1,
// those titles match nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rbtk {

// The UTF-8 text that the Latin-1 field `bytes` holds as Shift-JIS, where
// it is whole code page 932 text and Japanese: with a hiragana or a
// full-width katakana, two half-width katakana in a row, or ideographs for
// half of its characters at least, and no character of the private use
// area. None otherwise, and then the field is Latin-1 ("Pokémon", "ÉTÉ").
std::optional<std::string> JapaneseInLatin1(std::string_view bytes);

}  // namespace rbtk
