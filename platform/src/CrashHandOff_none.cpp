// None: no hook in the system's handling of crashes; the hand-off does
// nothing, and a crash loses what was collected.
#include "CrashHandOff.h"

namespace kor_detail {

void InstallCrashHandOff(CrashHandOn /*handOn*/) {}

}  // namespace kor_detail
