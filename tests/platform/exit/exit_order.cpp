// Registers exit callbacks from two source files, among functions of the
// program's own atexit, then leaves by return or by exit().
//
//   exit_order return|exit   hooks 1 and 2 here, hook 3 in another file,
//                            a plain atexit function, hook 4 here
//   exit_order during-exit   a hook that registers another as it runs
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ExitHooks.h"
#include "KorExit.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (std::strcmp(argv[1], "during-exit") == 0) {
    KorCallOnExit(
        [](int code) {
          SayAndReturn("first hook", code);
          KorCallOnExit([](int late) { return SayAndReturn("hook registered while exiting", late); }, 3);
          return code;
        },
        3);
    std::printf("main done\n");
    return 0;
  }
  KorCallOnExit([](int code) { return SayAndReturn("hook 1", code); }, 3);
  KorCallOnExit([](int code) { return SayAndReturn("hook 2", code); }, 3);
  RegisterHookOfAnotherFile("hook 3 (another file)");
  std::atexit([] { SayAndReturn("the program's own atexit function", 0); });
  KorCallOnExit([](int code) { return SayAndReturn("hook 4", code); }, 3);
  std::printf("main done\n");
  if (std::strcmp(argv[1], "exit") == 0) std::exit(0);
  return 0;
}
