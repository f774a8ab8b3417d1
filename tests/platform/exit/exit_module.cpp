// A module that registers an exit callback of its own code.
#include <cstdio>

#include "KorExit.h"

#if defined(_WIN32)
#define EXIT_MODULE_EXPORT __declspec(dllexport)
#else
#define EXIT_MODULE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" EXIT_MODULE_EXPORT void RegisterHook() {
  KorCallOnExit(
      [](int code) {
        std::printf("hook of the module\n");
        return code;
      },
      3);
}
