/*
 * Turns a version text of four parts into one integer by weighting and adding the parts, and does
 * so for the running program's own version. A version that could not be read arrives as an empty
 * text, which has no dot and therefore throws.
 */
#include "program_version.h"

#include <cstdint>

#include "decimal_number.h"
#include "engine_error.h"
#include "message_catalog.h"

namespace rbtk {

int VersionNumber(std::string_view text) {
  static constexpr std::int64_t kWeights[] = {10000000, 100000, 1000, 1};
  std::int64_t sum = 0;
  std::string_view rest = text;
  for (int part = 0; part < 4; ++part) {
    std::string_view digits = rest;
    if (part < 3) {
      std::size_t dot = rest.find('.');
      if (dot == std::string_view::npos) {
        throw EngineError(MessageText<MessageId::NotAVersion>(text));
      }
      digits = rest.substr(0, dot);
      rest.remove_prefix(dot + 1);
    }
    sum += ParseDecimal(digits) * kWeights[part];
  }
  // Wraps around like the 32-bit arithmetic that version integers are stored in.
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(sum)));
}

int ProgramVersionNumber() { return VersionNumber(ReadProgramVersion()); }

}  // namespace rbtk
