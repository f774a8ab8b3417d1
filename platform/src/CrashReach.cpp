// Portable: the one crash hand-on of the process, and the wait for it.
#include "CrashReach.h"

namespace kor_detail {

namespace {

// Every load and store here and in CrashList is sequentially consistent:
// a list's remover either takes its item out before a hand-on starts, or
// sees the hand-on and waits for it.
enum : int { kNoCrash, kHandingOn, kHandedOn };
std::atomic<int> gCrashHandOn{kNoCrash};

}  // namespace

void HandOnFirstCrash(void (*handOn)()) {
  int expected = kNoCrash;
  if (gCrashHandOn.compare_exchange_strong(expected, kHandingOn)) {
    handOn();
    gCrashHandOn.store(kHandedOn);
    return;
  }
  AwaitCrashHandOn();
}

void AwaitCrashHandOn() {
  while (gCrashHandOn.load() == kHandingOn) {
  }
}

}  // namespace kor_detail
