// Windows: modules found and pinned with GetModuleHandleExW.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "Modules.h"

namespace kor_detail {

// Looks up modules through the loader and uses the module handle, which on Windows is the module's
// base address, as the identity that InProgramReadOnlyImage compares with a region's allocation
// base.
void const* ModuleBaseOf(void const* address) {
  HMODULE module = nullptr;
  // Without the unchanged-refcount flag each lookup would add a reference that nothing here gives
  // back.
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

bool InProgramReadOnlyImage(void const* address, std::size_t size) {
  MEMORY_BASIC_INFORMATION region;
  if (VirtualQuery(address, &region, sizeof region) == 0 || region.Type != MEM_IMAGE) return false;
  if (region.AllocationBase != ProgramModuleBase()) return false;
  if (region.Protect != PAGE_READONLY && region.Protect != PAGE_EXECUTE_READ) return false;
  auto const end = static_cast<char const*>(region.BaseAddress) + region.RegionSize;
  // A range that runs past this region gives false, whatever follows it: with 16 bytes left, a
  // size of 16 passes and 17 fails.
  return static_cast<std::size_t>(end - static_cast<char const*>(address)) >= size;
}

}  // namespace kor_detail
