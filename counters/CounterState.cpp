// The counters' process-wide state.
#include "CounterState.h"

#include "NoDestructor.h"

namespace plmtesk {

PLMTeskPCSManager* _gManager = nullptr;
std::atomic<int> _gCreated{0};
std::atomic<int> gLiveLevel{-1};

namespace {

// Plain data: no set-up, and usable while the thread ends.
thread_local ThreadNesting tNesting = {0, nullptr};

}  // namespace

// Never destroyed: blocks in static objects end after the static objects of
// the library are gone.
std::mutex& ManagerLock() {
  static kor_detail::NoDestructor<std::mutex> lock;
  return *lock;
}

std::shared_mutex& UnitsLock() {
  static kor_detail::NoDestructor<std::shared_mutex> lock;
  return *lock;
}

ThreadNesting& ThisThreadNesting() { return tNesting; }

}  // namespace plmtesk
