// Text encodings on POSIX systems, through iconv.
#pragma once

#include <string>
#include <string_view>

namespace rbtk {

// Converts `text` from the encoding `from` to `to` (iconv names such as
// "CP932", "UTF-8"). A byte sequence without a character in `to` fails the
// conversion, unless `replacement` is given: then that sequence's first byte
// becomes the replacement and the conversion goes on with the next byte.
bool Recode(const char* to, const char* from, std::string_view text, std::string& out,
            char replacement = '\0');

}  // namespace rbtk
