/*
 * Checks how a four-part version text becomes one comparable number, which texts are refused, and
 * that the program reports its built-in version.
 */
#include "program_version.h"

#include <gtest/gtest.h>

#include "engine_error.h"

namespace rbtk {
namespace {

struct VersionCase {
  const char* text;
  int expected;
};

TEST(VersionNumber, WeighsTheFourParts) {
  const VersionCase cases[] = {
      {"1.0.0.0", 10000000},
      {"1.0.6.73", 10006073},
      {"1.0.6.073", 10006073},
      {"1.0.7.0", 10007000},
      {"1.0.0.1000", 10001000},  // a part at its weight spills into the next
      {"1.0.1.0", 10001000},
      {"0.0.0.0", 0},
      {"214.0.0.0", 2140000000},
      {"215.0.0.0", -2144967296},  // 2150000000 wraps around in 32 bits
      {"429.5.0.0", -4467296},
  };
  for (const VersionCase& c : cases) EXPECT_EQ(VersionNumber(c.text), c.expected) << c.text;
}

TEST(VersionNumber, RejectsTextsThatAreNotFourNumbers) {
  for (const char* text : {"", "1.0.6", "1.0.6.73.", "1.0.6.7a", "1..6.73", "1.0.6. 73", "a.b.c.d",
                           "1.0.6.", "1,0,6,73"}) {
    EXPECT_THROW(VersionNumber(text), EngineError) << text;
  }
}

TEST(ProgramVersion, IsTheBuiltVersion) {
  // This text and the number below must change together with the program's version.
  EXPECT_STREQ(kProgramVersionText, "1.0.6.73");
  EXPECT_EQ(ReadProgramVersion(), "1.0.6.73");
  EXPECT_EQ(VersionNumber(ReadProgramVersion()), 10006073);
}

}  // namespace
}  // namespace rbtk
