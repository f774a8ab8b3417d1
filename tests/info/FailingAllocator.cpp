// Replaces the process's non-throwing operator new: the libraries' calls
// resolve to this definition in the program.
#include "FailingAllocator.h"

#include <cstddef>
#include <new>

namespace {
bool gFailing = false;
}  // namespace

FailingAllocations::FailingAllocations() { gFailing = true; }
FailingAllocations::~FailingAllocations() { gFailing = false; }

// Forwards to the ordinary operator new, so that the ordinary operator
// delete (and a sanitizer's bookkeeping) matches it.
void* operator new(std::size_t size, std::nothrow_t const&) noexcept {
  if (gFailing) return nullptr;
  return ::operator new(size);
}
