// A program compiled wholly with -finstrument-functions that replaces the
// global operator new and operator delete, which every library of the
// process then calls, the hooks' own code too. Its output shows the
// brackets of its own calls alone.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

// Every form that the libraries call, so that each block is freed by the
// replacement that allocated it.
void* operator new(std::size_t size) {
  void* const memory = std::malloc(size > 0 ? size : 1);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void* operator new[](std::size_t size) { return operator new(size); }

void* operator new(std::size_t size, std::nothrow_t const& /*nothrow*/) noexcept {
  return std::malloc(size > 0 ? size : 1);
}

void* operator new[](std::size_t size, std::nothrow_t const& nothrow) noexcept { return operator new(size, nothrow); }

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete[](void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

void operator delete[](void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

void operator delete(void* memory, std::nothrow_t const& /*nothrow*/) noexcept { std::free(memory); }

void operator delete[](void* memory, std::nothrow_t const& /*nothrow*/) noexcept { std::free(memory); }

static int* MakeBox() { return new int(7); }

static void DropBox(int* box) { delete box; }

__attribute__((no_instrument_function)) int main() {
  int* const box = MakeBox();
  int const content = *box;
  DropBox(box);
  std::printf("box: %d\n", content);
  return 0;
}
