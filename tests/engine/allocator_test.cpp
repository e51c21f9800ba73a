// The programs allocate through mimalloc (engine/allocator.cpp): what new
// gives, in our code and in the C++ library's, lies in mimalloc's heap, and
// a block made on one thread may be freed on another. A build with the
// sanitizers keeps their allocator, and skips this.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#ifndef __SANITIZE_ADDRESS__
#include <mimalloc.h>
#endif

namespace rbtk::testing {
namespace {

TEST(Allocator, NewAndDeleteAreMimallocs) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "built with the sanitizers' allocator";
#else
  auto number = std::make_unique<int>(1);
  EXPECT_TRUE(mi_is_in_heap_region(number.get()));
  // The string's room is made by the C++ library's code, not ours.
  std::string text(1000, 'x');
  EXPECT_TRUE(mi_is_in_heap_region(text.data()));
  auto aligned = std::make_unique<std::aligned_storage_t<64, 64>>();
  EXPECT_TRUE(mi_is_in_heap_region(aligned.get()));

  // Made on one thread, freed on another, as the scan's readers do.
  std::unique_ptr<std::string> made;
  std::thread([&made] { made = std::make_unique<std::string>(200, 'y'); }).join();
  EXPECT_TRUE(mi_is_in_heap_region(made->data()));
  std::thread([&made] { made.reset(); }).join();
#endif
}

}  // namespace
}  // namespace rbtk::testing
