// TagLib allocates through the program's allocator too (engine/allocator.cpp):
// on Linux its shared library's new binds to the executable's.
#include <gtest/gtest.h>

#include <tbytevector.h>
#include <tstring.h>

#ifndef __SANITIZE_ADDRESS__
#include <mimalloc.h>
#endif

namespace rbtk::testing {
namespace {

TEST(Allocator, TagLibsObjectsLieInMimallocsHeap) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "built with the sanitizers' allocator";
#else
  // Made inside the library, by its own code.
  const TagLib::ByteVector bytes(4096, 'a');
  EXPECT_TRUE(mi_is_in_heap_region(bytes.data()));
  const TagLib::String text = TagLib::String::number(12345);
  EXPECT_TRUE(mi_is_in_heap_region(text.toCString()));
#endif
}

}  // namespace
}  // namespace rbtk::testing
