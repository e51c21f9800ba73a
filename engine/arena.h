// Memory for many small pieces that all go at once: handed out in order from
// large blocks and released only with the arena, so that a piece costs a few
// instructions and no call to the allocator.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace rbtk {

class Arena {
 public:
  // The first block holds `firstBlock` bytes; each later one twice as many
  // as the one before, or the piece that needs it.
  explicit Arena(std::size_t firstBlock);
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // `size` bytes at a multiple of `alignment` (a power of two no greater
  // than alignof(std::max_align_t)), for as long as the arena lives.
  void* Allocate(std::size_t size, std::size_t alignment) {
    std::size_t at = (used_ + alignment - 1) & ~(alignment - 1);
    if (at > capacity_ || size > capacity_ - at) return AllocateInNewBlock(size);
    used_ = at + size;
    return block_ + at;
  }

 private:
  void* AllocateInNewBlock(std::size_t size);

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* block_ = nullptr;  // the last block
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace rbtk
