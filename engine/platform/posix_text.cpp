#include "posix_text.h"

#include <iconv.h>

#include <cerrno>

namespace rbtk {

bool Recode(const char* to, const char* from, std::string_view text, std::string& out, char replacement) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  std::string input(text);
  char* in = input.data();
  std::size_t inLeft = input.size();
  out.clear();
  bool converted = true;
  while (inLeft > 0) {
    char buffer[4096];
    char* next = buffer;
    std::size_t room = sizeof buffer;
    std::size_t result = iconv(converter, &in, &inLeft, &next, &room);
    out.append(buffer, static_cast<std::size_t>(next - buffer));
    if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    if (replacement == '\0') {
      converted = false;
      break;
    }
    // An invalid or cut-off sequence: one byte is replaced, the rest read again.
    out += replacement;
    ++in;
    --inLeft;
  }
  iconv_close(converter);
  return converted;
}

}  // namespace rbtk
