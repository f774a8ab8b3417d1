/*
 * Prints hook lines and registers a callback that, capturing nothing, reads its text from a
 * file-level pointer.
 */
#include "ExitHooks.h"

#include <cstdio>

#include "KorExit.h"

namespace {

char const* gText = "";

}  // namespace

int SayAndReturn(char const* text, int code) {
  std::printf("%s\n", text);
  return code;
}

void RegisterHookOfAnotherFile(char const* text) {
  gText = text;
  KorCallOnExit([](int code) { return SayAndReturn(gText, code); }, 3);
}
