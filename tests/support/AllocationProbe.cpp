/*
 * Replaces the global heap operators with malloc and free, noting each size asked for through them
 * on a per-thread chain of probes. A probe links itself in at construction and puts its
 * predecessor back at destruction, so probes must end in reverse order of creation, on the thread
 * that made them.
 */
#include "support/AllocationProbe.h"

#include <cstdlib>
#include <new>

namespace {
thread_local AllocationProbe* activeProbe = nullptr;
}

AllocationProbe::AllocationProbe() : outer_(activeProbe) { activeProbe = this; }
AllocationProbe::~AllocationProbe() { activeProbe = outer_; }

void NoteAllocation(std::size_t bytes) {
  // Outer probes count it too: a 64-byte request raises each one on the chain whose largest is
  // smaller.
  for (AllocationProbe* probe = activeProbe; probe; probe = probe->outer_) {
    if (bytes > probe->largest_) probe->largest_ = bytes;
  }
}

// Every form that is not over-aligned, so each allocation and its release meet in the
// same allocator (the sanitizers check that they do); the over-aligned forms keep theirs.
void* operator new(std::size_t bytes) {
  NoteAllocation(bytes);
  // malloc(0) may return null, which would read as exhaustion here.
  if (void* memory = std::malloc(bytes ? bytes : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t bytes) { return operator new(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  NoteAllocation(bytes);
  return std::malloc(bytes ? bytes : 1);
}
void* operator new[](std::size_t bytes, const std::nothrow_t& tag) noexcept { return operator new(bytes, tag); }

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
