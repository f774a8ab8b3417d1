// POSIX: each thread's slots in thread_local data, ended by the destructor of
// a thread_local object that the thread's first SetThreadState arms. The C
// runtime destroys the thread_local objects of a thread when it ends, and
// those of the thread that calls exit() before anything else exit does.
#include "ThreadEnd.h"

namespace kor_detail {

namespace {

struct ThreadSlots {
  void* states[kThreadStateKinds];
  ThreadEndFunction ends[kThreadStateKinds];
};

// Plain data, so that it stays readable while the thread ends, after the
// thread's objects with destructors are gone.
thread_local ThreadSlots tSlots = {};

int IndexOf(ThreadStateKind kind) { return static_cast<int>(kind); }

class SlotsCloser {
 public:
  ~SlotsCloser() {
    ThreadSlots const ending = tSlots;
    // Marked first, so that an end function that writes or publishes finds
    // the thread ended.
    for (void*& state : tSlots.states) state = kThreadEnded;
    for (int i = 0; i < kThreadStateKinds; ++i) {
      if (ending.states[i] != nullptr && ending.states[i] != kThreadEnded) ending.ends[i](ending.states[i]);
    }
  }
};

thread_local SlotsCloser tCloser;

}  // namespace

void* ThreadState(ThreadStateKind kind) { return tSlots.states[IndexOf(kind)]; }

bool SetThreadState(ThreadStateKind kind, void* state, ThreadEndFunction end) {
  ThreadSlots& slots = tSlots;
  if (slots.states[IndexOf(kind)] == kThreadEnded) return false;
  static_cast<void>(&tCloser);  // its first use on a thread arms its destructor
  slots.states[IndexOf(kind)] = state;
  slots.ends[IndexOf(kind)] = end;
  return true;
}

}  // namespace kor_detail
