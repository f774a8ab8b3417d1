// Portable: the crash hand-off switched on: the destinations made ready for
// a crash, and what a crash hands on given to the system's hook.
#include "KorCrash.h"

#include "CrashHandOff.h"
#include "CrashReach.h"
#include "DestinationRegistry.h"

namespace {

void HandOnCrash() { kor_detail::HandOnFirstCrash(kor_detail::HandOnAfterCrash); }

}  // namespace

void KorHandOffOnCrash() {
  kor_detail::FlushStandardStreamsEachLine();
  kor_detail::InstallCrashHandOff(HandOnCrash);
}
