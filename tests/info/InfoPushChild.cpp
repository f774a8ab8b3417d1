// Pushes infos for the push frame suite, which runs this program with the
// channel "TeskInfo" activated in different ways and reads its output, and
// uses infos and last errors while the process ends.
//
//   info_push_child once                 one push onto the empty stack
//   info_push_child twice                two pushes, the second from inside
//                                        a bracket
//   info_push_child at-exit              messages, found and not found,
//                                        composed in main and in a static
//                                        destructor that runs after main
//                                        returned
//   info_push_child last-error-at-exit   last errors published in main and
//                                        in such a destructor
#include <cstdio>
#include <cstring>
#include <string>

#include "KorError.h"
#include "PLMTeskInfo.h"
#include "StoredMessage.h"
#include "PLMTeskTrace.h"

namespace {

PLMTeskTrace caller("Caller", "Caller", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);

std::string MessageOf(char const* key, long order) {
  PLMTeskInfo info;
  info.Init("PushFrame", key, E_FAIL, __FILE__, __LINE__);
  info << order;
  return info.GetMessage().ConvertToChar();
}

// An error that tells when its last reference is gone.
class TracedError : public KorError {
 public:
  explicit TracedError(char const* key) : KorError(0, key, "Child") {}

 protected:
  ~TracedError() override { std::printf("released %s\n", GetMsgId()); }
};

void Publish(char const* key) {
  KorError* error = new TracedError(key);
  HRESULT const result = error->KorSetLastError(nullptr);
  error->Release();
  std::printf("published %s: %s\n", key, result == S_OK ? "kept" : "refused");
}

// Built before main, so destroyed after what the first catalog lookup or
// the first publication set up.
struct AtExit {
  std::string scenario;
  ~AtExit() {
    if (scenario == "at-exit") {
      std::printf("at exit: %s\n", MessageOf("Refused", 1002).c_str());
      std::printf("at exit: %s\n", MessageOf("Missing", 1004).c_str());
    }
    if (scenario != "last-error-at-exit") return;
    Publish("late");
    KorError* last = KorError::GetLastError();
    std::printf("last error at exit: %s\n", last != nullptr ? last->GetMsgId() : "none");
    if (last != nullptr) last->Release();
  }
} atExit;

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
    std::printf("in main: %s\n", MessageOf("Refused", 1001).c_str());
    std::printf("in main: %s\n", MessageOf("Missing", 1003).c_str());
    atExit.scenario = argv[1];
    return 0;
  } else if (std::strcmp(argv[1], "last-error-at-exit") == 0) {
    Publish("main");
    atExit.scenario = argv[1];
    return 0;
  } else {
    return 2;
  }
  std::printf("size: %d\n", PLMTeskInfo::Size());
  return 0;  // the records stay on the stack until the library is unloaded
}
