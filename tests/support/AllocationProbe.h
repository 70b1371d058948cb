// The largest single heap allocation this thread makes while a probe lives, so a test
// can show that a reader given hostile counts never asks for more than the input could
// hold. The test program's global `operator new` reports to it; with no probe alive it
// only forwards to malloc.
#pragma once

#include <cstddef>

class AllocationProbe {
 public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  std::size_t largestBytes() const { return largest_; }

 private:
  friend void NoteAllocation(std::size_t bytes);
  std::size_t largest_ = 0;
  AllocationProbe* outer_;
};
