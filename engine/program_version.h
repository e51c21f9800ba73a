// The program's own version and the integer form of version texts.
#pragma once

#include <string>
#include <string_view>

#include "generated/program_version.h"

namespace rbtk {

// The "FileVersion" of the running executable's version resource (string
// table "041103A4"), read afresh at every call; empty when it cannot be read.
// Where executables carry no version resource, the version the program was
// built with.
std::string ReadProgramVersion();

// VersionNumber(ReadProgramVersion()): the running program's version as the
// integer that data files, the settings store and the update checker use.
int ProgramVersionNumber();

// p1 * 10000000 + p2 * 100000 + p3 * 1000 + p4 for the text "p1.p2.p3.p4",
// in 32-bit arithmetic that wraps around. Throws EngineError when the text is
// not four dot-separated decimal integers.
int VersionNumber(std::string_view text);

}  // namespace rbtk
