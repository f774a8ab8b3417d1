// Scenarios of modules that use the library and are unloaded, one per
// process. The host itself does not link the library, so that the library
// comes and goes with the module unless something keeps it.
//
//   module_host publish-and-unload MODULE          the module publishes a last error
//   module_host profile-and-unload LIBRARY MODULE  the module's brackets are profiled
//   module_host push-after-exit MODULE             a push after the library's static objects ended
//   module_host load-unload MODULE N               N cycles of load, use and unload
#include <cstdio>
#include <cstdlib>
#include <string>

#include "LoadedModule.h"

namespace {

void Require(LoadedModule const& module, char const* path) {
  if (module.IsLoaded()) return;
  std::fprintf(stderr, "cannot load %s: %s\n", path, module.Problem().c_str());
  std::exit(3);
}

// Calls the function `name` of a loaded module.
template <typename Result = void>
Result Call(LoadedModule const& module, char const* name) {
  void* const symbol = module.Symbol(name);
  if (symbol == nullptr) {
    std::fprintf(stderr, "no %s in the module\n", name);
    std::exit(3);
  }
  return reinterpret_cast<Result (*)()>(symbol)();
}

// Calls the module's push in its destructor. Built before the module is
// loaded, it is destroyed after the library's static objects.
struct LatePusher {
  LoadedModule const* module = nullptr;
  ~LatePusher() {
    if (module != nullptr) std::printf("late push: size %d\n", Call<int>(*module, "PushOne"));
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::string const scenario = argc > 2 ? argv[1] : "";
  char const* const path = argc > 2 ? argv[2] : "";
  if (scenario == "publish-and-unload") {
    {
      LoadedModule module(path);
      Require(module, path);
      Call(module, "PublishLastError");
    }
    std::printf("unloaded\n");
  } else if (scenario == "profile-and-unload" && argc > 3) {
    // The library stays until the end, when it writes its summary.
    static LoadedModule library(path);
    Require(library, path);
    {
      LoadedModule module(argv[3]);
      Require(module, argv[3]);
      Call(module, "BracketWithOwnNames");
    }
    std::printf("unloaded\n");
  } else if (scenario == "push-after-exit") {
    static LatePusher pusher;
    // Never unloaded: the library ends its static objects at exit, the
    // module's code stays.
    static LoadedModule const* const module = new LoadedModule(path);
    Require(*module, path);
    pusher.module = module;
  } else if (scenario == "load-unload" && argc > 3) {
    for (int i = std::atoi(argv[3]); i > 0; --i) {
      LoadedModule module(path);
      Require(module, path);
      Call(module, "UseEverything");
    }
    std::printf("loaded and unloaded\n");
  } else {
    std::fprintf(stderr, "unknown scenario\n");
    return 2;
  }
  return 0;
}
