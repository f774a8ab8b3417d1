// Loads a module that registers an exit callback.
//
//   exit_with_module unload MODULE   unloads it before exit: the callback
//                                    runs at the unload, never again at exit
//   exit_with_module keep MODULE     keeps it, between two hooks of the
//                                    program
#include <cstdio>
#include <cstring>

#include "ExitHooks.h"
#include "KorExit.h"
#include "LoadedModule.h"

namespace {

// Loads the module and has it register its hook; false when that fails.
bool RegisterHookOf(LoadedModule const& module) {
  if (!module.IsLoaded()) {
    std::printf("%s\n", module.Problem().c_str());
    return false;
  }
  auto registerHook = reinterpret_cast<void (*)()>(module.Symbol("RegisterHook"));
  if (registerHook == nullptr) return false;
  registerHook();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  if (std::strcmp(argv[1], "unload") == 0) {
    {
      LoadedModule module(argv[2]);
      if (!RegisterHookOf(module)) return 1;
    }
    std::printf("unloaded\n");
  } else if (std::strcmp(argv[1], "keep") == 0) {
    KorCallOnExit([](int code) { return SayAndReturn("the program's hook before the module's", code); }, 3);
    static LoadedModule const module(argv[2]);
    if (!RegisterHookOf(module)) return 1;
    KorCallOnExit([](int code) { return SayAndReturn("the program's hook after the module's", code); }, 3);
  } else {
    return 2;
  }
  std::printf("main done\n");
  std::fflush(stdout);
  return 0;
}
