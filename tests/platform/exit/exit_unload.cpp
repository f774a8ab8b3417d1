// Loads a module that registers an exit callback and unloads it before exit:
// the callback runs at the unload, and never again at exit.
#include <cstdio>

#include "LoadedModule.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  {
    LoadedModule module(argv[1]);
    if (!module.IsLoaded()) {
      std::printf("%s\n", module.Problem().c_str());
      return 1;
    }
    auto registerHook = reinterpret_cast<void (*)()>(module.Symbol("RegisterHook"));
    if (registerHook == nullptr) return 1;
    registerHook();
  }
  std::printf("unloaded\n");
  std::printf("main done\n");
  std::fflush(stdout);
  return 0;
}
