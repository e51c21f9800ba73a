// Executables here carry no version resource: the program's version is the
// one it was built with.
#include "../program_version.h"

namespace rbtk {

std::string ReadProgramVersion() { return kProgramVersionText; }

}  // namespace rbtk
