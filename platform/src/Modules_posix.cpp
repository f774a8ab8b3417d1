// POSIX: modules told apart with dladdr, kept loaded with RTLD_NODELETE.
#include <dlfcn.h>
#include <link.h>

#include <cstddef>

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

}  // namespace kor_detail
