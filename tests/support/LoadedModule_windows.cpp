// Windows only: modules through LoadLibraryW (or GetModuleHandleExW),
// GetProcAddress and FreeLibrary.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "LoadedModule.h"
#include "WideText.h"

namespace {

// Both ways count a reference, which the destructor gives back with FreeLibrary. With flags 0,
// GetModuleHandleExW finds a loaded module without loading one.
HMODULE Open(std::wstring const& path, ModuleLoading loading) {
  if (loading == ModuleLoading::kLoad) return LoadLibraryW(path.c_str());
  HMODULE module = nullptr;
  return GetModuleHandleExW(0, path.c_str(), &module) ? module : nullptr;  // counts a reference
}

}  // namespace

LoadedModule::LoadedModule(std::string const& path, ModuleLoading loading) : _module(Open(Widened(path), loading)) {
  if (_module == nullptr) _problem = path + ": error " + std::to_string(GetLastError());
}

LoadedModule::~LoadedModule() {
  if (_module != nullptr) FreeLibrary(static_cast<HMODULE>(_module));
}

// GetProcAddress takes a narrow name even in a Unicode program, and finds exported data as well as
// functions.
void* LoadedModule::Symbol(char const* name) const {
  if (_module == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(_module), name));
}
