// Registers three exit callbacks, then leaves by return or by exit().
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "KorExit.h"

namespace {

int Hook(char const* text, int code) {
  std::printf("%s\n", text);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  KorCallOnExit([](int code) { return Hook("hook 1", code); }, 3);
  KorCallOnExit([](int code) { return Hook("hook 2", code); }, 3);
  KorCallOnExit([](int code) { return Hook("hook 3", code); }, 3);
  std::printf("main done\n");
  if (argc > 1 && std::strcmp(argv[1], "exit") == 0) std::exit(0);
  return 0;
}
