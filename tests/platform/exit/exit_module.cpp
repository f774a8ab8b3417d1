// A module that registers an exit callback of its own code.
#include <cstdio>

#include "KorExit.h"

extern "C" __attribute__((visibility("default"))) void RegisterHook() {
  KorCallOnExit(
      [](int code) {
        std::printf("hook of the module\n");
        return code;
      },
      3);
}
