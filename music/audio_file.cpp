#include "audio_file.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

namespace rbtk {

bool HasExtension(const NativePath& path, std::string_view extension) {
  const NativePath::string_type own = path.extension().native();
  using Unit = std::make_unsigned_t<NativePath::value_type>;
  return own.size() == extension.size() &&
         std::equal(extension.begin(), extension.end(), own.begin(), [](char ascii, NativePath::value_type unit) {
           const auto code = static_cast<Unit>(unit);
           return code < 0x80 && std::tolower(code) == ascii;
         });
}

}  // namespace rbtk
