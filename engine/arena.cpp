#include "arena.h"

#include <algorithm>

namespace rbtk {

Arena::Arena(std::size_t firstBlock) {
  AllocateInNewBlock(firstBlock);
  used_ = 0;
}

void* Arena::AllocateInNewBlock(std::size_t size) {
  // A new block starts at the fundamental alignment of operator new[], and
  // its bytes are left as they come: every piece is written before it is read.
  std::size_t capacity = std::max(2 * capacity_, size);
  blocks_.emplace_back(new char[capacity]);
  block_ = blocks_.back().get();
  capacity_ = capacity;
  used_ = size;
  return block_;
}

}  // namespace rbtk
