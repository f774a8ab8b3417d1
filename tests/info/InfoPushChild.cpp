// Pushes infos for the push frame suite, which runs this program with the
// channel "TeskInfo" activated in different ways and reads its output, and
// composes a message while the process ends.
//
//   info_push_child once      one push onto the empty stack
//   info_push_child twice     two pushes, the second from inside a bracket
//   info_push_child at-exit   messages composed in main and in a static
//                             destructor that runs after main returned
#include <cstdio>
#include <cstring>
#include <string>

#include "PLMTeskInfo.h"
#include "StoredMessage.h"
#include "PLMTeskTrace.h"

namespace {

PLMTeskTrace caller("Caller", "Caller", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);

std::string RefusedMessage(long order) {
  PLMTeskInfo info;
  info.Init("PushFrame", "Refused", E_FAIL, __FILE__, __LINE__);
  info << order;
  return info.GetMessage().ConvertToChar();
}

// Built before the first catalog lookup, so destroyed after everything that
// the lookup set up at its first use.
struct MessageAtExit {
  bool armed = false;
  ~MessageAtExit() {
    if (armed) std::printf("at exit: %s\n", RefusedMessage(1002).c_str());
  }
} messageAtExit;

}  // namespace

// Not inlined and not static, so that the dump names it with or without
// debug information.
__attribute__((noinline)) void PushFromCaller(long order) {
  PLMTeskInfo info;
  info.Init("PushFrame", "Refused", E_FAIL, __FILE__, __LINE__);
  info << order;
  info.Push();
  PLMTeskInfo copy;
  PLMTeskInfo::GetInfo(copy, 1);
  std::printf("caller message: %s\n", StoredMessage(info).c_str());
  std::printf("stack copy message: %s\n", StoredMessage(copy).c_str());
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (std::strcmp(argv[1], "once") == 0) {
    PushFromCaller(1001);
  } else if (std::strcmp(argv[1], "twice") == 0) {
    PushFromCaller(1001);
    PLMTeskTraceStep step(&caller, "Outer");
    PushFromCaller(1002);
  } else if (std::strcmp(argv[1], "at-exit") == 0) {
    std::printf("in main: %s\n", RefusedMessage(1001).c_str());
    messageAtExit.armed = true;
    return 0;
  } else {
    return 2;
  }
  std::printf("size: %d\n", PLMTeskInfo::Size());
  return 0;  // the records stay on the stack until the library is unloaded
}
