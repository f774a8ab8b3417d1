// POSIX only: modules through dlopen, dlsym and dlclose.
#include <dlfcn.h>

#include "LoadedModule.h"

// RTLD_NOLOAD gives null for a module not yet loaded but still counts a reference to one that is,
// so the destructor's dlclose balances both modes.
LoadedModule::LoadedModule(std::string const& path, ModuleLoading loading)
    : _module(dlopen(path.c_str(), RTLD_NOW | (loading == ModuleLoading::kOnlyIfLoaded ? RTLD_NOLOAD : 0))) {
  if (_module == nullptr) _problem = dlerror();
}

LoadedModule::~LoadedModule() {
  if (_module != nullptr) dlclose(_module);
}

void* LoadedModule::Symbol(char const* name) const { return _module != nullptr ? dlsym(_module, name) : nullptr; }
