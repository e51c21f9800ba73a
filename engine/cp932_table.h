// The double-byte characters of code page 932 as Windows converts them to
// Unicode, in one table generated from glibc's "CP932" (the same mapping:
// 81 60 is U+FF5E, 81 7C is U+FF0D, and the NEC and IBM extensions and the
// user-defined area F040-F9FC convert too). scripts/make-cp932-table writes
// cp932_table.cpp; the single bytes follow simple rules (cp932_unicode.cpp).
#pragma once

#include <cstdint>

namespace rbtk {

// Lead bytes 81-9F and E0-FC in this order; trail bytes 40-7E and 80-FC.
constexpr int kCp932Leads = 60;
constexpr int kCp932Trails = 188;
// The table's entry for a code that has no character.
constexpr std::uint16_t kCp932None = 0xFFFF;

extern const std::uint16_t kCp932DoubleByte[kCp932Leads][kCp932Trails];

}  // namespace rbtk
