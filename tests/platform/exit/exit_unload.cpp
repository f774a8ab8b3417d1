// Loads a module that registers an exit callback and unloads it before exit:
// the callback runs at the unload, and never again at exit.
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  void* module = dlopen(argv[1], RTLD_NOW);
  if (module == nullptr) {
    std::printf("%s\n", dlerror());
    return 1;
  }
  auto registerHook = reinterpret_cast<void (*)()>(dlsym(module, "RegisterHook"));
  if (registerHook == nullptr) return 1;
  registerHook();
  dlclose(module);
  std::printf("unloaded\n");
  std::printf("main done\n");
  std::fflush(stdout);
  return 0;
}
