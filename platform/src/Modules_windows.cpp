// Windows: modules found and pinned with GetModuleHandleExW.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "Modules.h"

namespace kor_detail {

void const* ModuleBaseOf(void const* address) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(address), &module)) {
    return nullptr;
  }
  return module;
}

void const* ProgramModuleBase() { return GetModuleHandleW(nullptr); }

void PinModuleOf(void const* address) {
  HMODULE module = nullptr;
  static_cast<void>(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                                       static_cast<LPCWSTR>(address), &module));
}

}  // namespace kor_detail
