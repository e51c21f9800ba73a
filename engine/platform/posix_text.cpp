#include "posix_text.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <utility>

namespace rbtk {
namespace {

// Opening a converter costs more than converting a path: each pair of
// encodings keeps its converter for the life of the thread.
class Converters {
 public:
  Converters() = default;
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;
  ~Converters() {
    for (auto& entry : open_) iconv_close(entry.second);
  }

  // A converter in its initial state, or nothing when iconv knows no such pair.
  iconv_t Get(const char* to, const char* from) {
    auto found = open_.find({to, from});
    if (found == open_.end()) {
      iconv_t converter = iconv_open(to, from);
      if (converter == kNone) return kNone;
      found = open_.emplace(std::make_pair(std::string(to), std::string(from)), converter).first;
    }
    iconv(found->second, nullptr, nullptr, nullptr, nullptr);
    return found->second;
  }

  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

 private:
  std::map<std::pair<std::string, std::string>, iconv_t> open_;
};

}  // namespace

bool Recode(const char* to, const char* from, std::string_view text, std::string& out, char replacement) {
  thread_local Converters converters;
  iconv_t converter = converters.Get(to, from);
  if (converter == Converters::kNone) return false;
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
  return converted;
}

}  // namespace rbtk
