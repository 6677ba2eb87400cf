#pragma once
// The memory budget the program checks before large allocations. The host has
// plenty; the budget exists so that the memory-short paths can be exercised.

#include <cstddef>

namespace satwatch {

class Heap {
 public:
  explicit Heap(std::size_t budget = std::size_t{64} << 20) : free_(budget) {}
  std::size_t LargestFreeBlock() const { return free_; }
  void SetLargestFreeBlock(std::size_t bytes) { free_ = bytes; }
  // Allocations the program accounts for (table entries, observer entries).
  void Take(std::size_t bytes) { free_ = bytes > free_ ? 0 : free_ - bytes; }
  void Give(std::size_t bytes) { free_ += bytes; }

 private:
  std::size_t free_;
};

}  // namespace satwatch
