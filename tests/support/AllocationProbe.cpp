#include "support/AllocationProbe.h"

#include <cstdlib>
#include <new>

namespace {
thread_local AllocationProbe* activeProbe = nullptr;
}

AllocationProbe::AllocationProbe() : outer_(activeProbe) { activeProbe = this; }
AllocationProbe::~AllocationProbe() { activeProbe = outer_; }

void NoteAllocation(std::size_t bytes) {
  for (AllocationProbe* probe = activeProbe; probe; probe = probe->outer_) {
    if (bytes > probe->largest_) probe->largest_ = bytes;
  }
}

// The plain forms only; the array and nothrow forms reach these by default.
void* operator new(std::size_t bytes) {
  NoteAllocation(bytes);
  if (void* memory = std::malloc(bytes ? bytes : 1)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
