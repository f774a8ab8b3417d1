// POSIX: modules told apart with dladdr, kept loaded with RTLD_NODELETE.
#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Modules.h"

namespace kor_detail {

void const* ModuleBaseOf(void const* address) {
  Dl_info info;
  if (dladdr(address, &info) == 0) return nullptr;
  return info.dli_fbase;
}

// The program is the first module that dl_iterate_phdr reports.
void const* ProgramModuleBase() {
  static void const* const module = [] {
    void const* program = nullptr;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t /*size*/, void* data) {
          *static_cast<void const**>(data) = ModuleBaseOf(info->dlpi_phdr);
          return 1;
        },
        &program);
    return program;
  }();
  return module;
}

void PinModuleOf(void const* address) {
  Dl_info info;
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return;
  // Opening the loaded module again with RTLD_NODELETE marks it as never
  // to be unloaded; the reference this takes is kept on purpose.
  static_cast<void>(dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE));
}

bool InProgramReadOnlyImage(void const* address, std::size_t size) {
  struct Segment {
    std::uintptr_t begin;
    std::uintptr_t end;
  };
  // The program is the first module that dl_iterate_phdr reports; its
  // segments never move.
  static std::vector<Segment> const* const segments = [] {
    auto* found = new std::vector<Segment>();
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t /*size*/, void* data) {
          for (int i = 0; i < info->dlpi_phnum; ++i) {
            ElfW(Phdr) const& header = info->dlpi_phdr[i];
            if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0) continue;
            std::uintptr_t const begin = info->dlpi_addr + header.p_vaddr;
            static_cast<std::vector<Segment>*>(data)->push_back(Segment{begin, begin + header.p_memsz});
          }
          return 1;
        },
        found);
    return found;
  }();
  auto const begin = reinterpret_cast<std::uintptr_t>(address);
  for (Segment const& segment : *segments) {
    if (segment.begin <= begin && begin < segment.end && size <= segment.end - begin) return true;
  }
  return false;
}

}  // namespace kor_detail
