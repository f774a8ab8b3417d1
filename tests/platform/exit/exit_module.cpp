// A module that registers an exit callback of its own code.
#include <cstdio>

#include "KorExit.h"
#include "TestModuleExport.h"

TEST_MODULE_EXPORT void RegisterHook() {
  KorCallOnExit(
      [](int code) {
        std::printf("hook of the module\n");
        return code;
      },
      3);
}
