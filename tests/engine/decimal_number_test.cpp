/*
 * Pins down which texts ParseDecimal accepts as signed 32-bit integers, how it refuses the others,
 * and how ZeroPadded and AppendZeroPadded write numbers with leading zeros.
 */
#include "decimal_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

#include "engine_error.h"

namespace rbtk {
namespace {

TEST(DecimalNumber, ReadsSignedDecimalIntegers) {
  EXPECT_EQ(ParseDecimal("0"), 0);
  EXPECT_EQ(ParseDecimal("073"), 73);
  EXPECT_EQ(ParseDecimal("+12"), 12);
  EXPECT_EQ(ParseDecimal("-12"), -12);
  EXPECT_EQ(ParseDecimal("999999999"), 999999999);
  EXPECT_EQ(ParseDecimal("1000000000"), 1000000000);
  EXPECT_EQ(ParseDecimal("0000000000012"), 12);
  EXPECT_EQ(ParseDecimal("2147483647"), 2147483647);
  // Written as a subtraction because the literal 2147483648 does not fit an int.
  EXPECT_EQ(ParseDecimal("-2147483648"), -2147483647 - 1);
}

TEST(DecimalNumber, RejectsEverythingElse) {
  // The characters "/" and ":" stand directly before "0" and after "9", so they catch a digit
  // range that is one too wide at either end.
  for (const char* text : {"", "-", "+", " 1", "1 ", "1a", "0x10", "$10", "1.0", "１", "1/", "1:", "/",
                           ":", "2147483648", "-2147483649", "99999999999999999999"}) {
    try {
      ParseDecimal(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const EngineError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("数値ではありません「") + text + "」");
    }
  }
}

// The writers' numbers are exactly what printf's "%0*lld" made of them,
// negative times from a data file included.
TEST(DecimalNumber, ZeroPaddedWritesWhatPrintfWrites) {
  // LLONG_MIN has no positive counterpart, so code that simply negates the value would overflow on
  // it.
  for (long long value : {0LL, 5LL, 42LL, 999LL, 1000LL, 123456LL, -1LL, -5LL, -42LL, -999LL,
                          -123456LL, LLONG_MAX, LLONG_MIN}) {
    for (int width : {0, 2, 3, 5, 30}) {  // 30: wider than any number
      char expected[48];
      std::snprintf(expected, sizeof expected, "%0*lld", width, value);
      EXPECT_EQ(ZeroPadded(value, width), expected) << value << " width " << width;
    }
  }
  std::string key = "00:";
  AppendZeroPadded(key, -5, 3);
  // The sign counts toward the width: -5 in three places is "-05".
  EXPECT_EQ(key, "00:-05");
}

}  // namespace
}  // namespace rbtk
