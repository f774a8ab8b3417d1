// POSIX: modules told apart with dladdr, kept loaded with RTLD_NODELETE.
#include <dlfcn.h>

#include "Modules.h"

namespace kor_detail {

void const* ModuleBaseOf(void const* address) {
  Dl_info info;
  if (dladdr(address, &info) == 0) return nullptr;
  return info.dli_fbase;
}

void PinModuleOf(void const* address) {
  Dl_info info;
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return;
  // Opening the loaded module again with RTLD_NODELETE marks it as never
  // to be unloaded; the reference this takes is kept on purpose.
  static_cast<void>(dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE));
}

}  // namespace kor_detail
