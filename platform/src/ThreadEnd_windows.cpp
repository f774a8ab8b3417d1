// Windows: each thread's slots behind one Win32 TLS index, ended from the
// entry point of KorSystem.dll when a thread ends (DLL_THREAD_DETACH), and
// for the main thread from the process's exit list. No C++ thread_local:
// with MinGW's emulated TLS, a destructor that runs as a thread ends reads a
// fresh copy of the thread's other thread_local data.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <new>

#include "DllEntry.h"
#include "ProcessExitList.h"
#include "ThreadEnd.h"

namespace kor_detail {

namespace {

struct ThreadSlots {
  void* states[kThreadStateKinds];
  ThreadEndFunction ends[kThreadStateKinds];
};

DWORD gIndex = TLS_OUT_OF_INDEXES;
DWORD gMainThread = 0;
std::atomic<bool> gMainThreadEndArranged{false};

// The slots of every thread whose end has begun.
ThreadSlots gEnded = {{kThreadEnded, kThreadEnded, kThreadEnded}, {nullptr, nullptr, nullptr}};
static_assert(kThreadStateKinds == 3, "gEnded marks every slot");

int IndexOf(ThreadStateKind kind) { return static_cast<int>(kind); }

ThreadSlots* ThisThreadsSlots() {
  // TlsGetValue clears the thread's last error, which is the caller's.
  DWORD const lastError = GetLastError();
  void* const slots = TlsGetValue(gIndex);
  SetLastError(lastError);
  return static_cast<ThreadSlots*>(slots);
}

void EndTheExitingThread() { EndThisThreadsStates(); }

}  // namespace

void StartThreadStates() {
  gIndex = TlsAlloc();
  gMainThread = GetCurrentThreadId();
}

void EndThisThreadsStates() {
  ThreadSlots* const slots = ThisThreadsSlots();
  if (slots == &gEnded || !TlsSetValue(gIndex, &gEnded) || slots == nullptr) return;
  for (int i = 0; i < kThreadStateKinds; ++i) {
    if (slots->states[i] != nullptr) slots->ends[i](slots->states[i]);
  }
  delete slots;
}

void* ThreadState(ThreadStateKind kind) {
  ThreadSlots* const slots = ThisThreadsSlots();
  return slots != nullptr ? slots->states[IndexOf(kind)] : nullptr;
}

bool SetThreadState(ThreadStateKind kind, void* state, ThreadEndFunction end) {
  ThreadSlots* slots = ThisThreadsSlots();
  if (slots == &gEnded) return false;
  if (slots == nullptr) {
    slots = new (std::nothrow) ThreadSlots();
    if (slots == nullptr) return false;
    if (!TlsSetValue(gIndex, slots)) {
      delete slots;
      return false;
    }
    // The main thread never detaches: its slots end from the exit list, at
    // the latest when the DLL is detached. A refusal leaves that latest end.
    if (GetCurrentThreadId() == gMainThread && !gMainThreadEndArranged.exchange(true)) {
      static_cast<void>(AddToProcessExitList<EndTheExitingThread>());
    }
  }
  slots->states[IndexOf(kind)] = state;
  slots->ends[IndexOf(kind)] = end;
  return true;
}

}  // namespace kor_detail
