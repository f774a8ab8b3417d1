// POSIX: the crash hand-off on the signals of faults and abort(), caught
// with sigaction in front of the handlers that were there before.
#include <errno.h>
#include <signal.h>

#include <cstddef>
#include <mutex>

#include "CrashHandOff.h"

namespace kor_detail {

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kSignalCount = sizeof kCrashSignals / sizeof kCrashSignals[0];

// At least this much alternate stack: the handlers before ours (a
// sanitizer's report) run on it too.
constexpr std::size_t kAlternateStackLeast = 64 * 1024;

// Set while installing, before the handler can run; read-only afterwards.
CrashHandOn gHandOn = nullptr;
struct sigaction gBefore[kSignalCount];  // zero, SIG_DFL, for a signal that could not be caught
char* gAlternateStack = nullptr;         // kept for the life of the process

void OnCrashSignal(int signal, siginfo_t* info, void* context);

// The action that was there before ours for `signal`, one of the crash
// signals: no other reaches our handler.
struct sigaction const& BeforeOf(int signal) {
  std::size_t index = 0;
  while (index + 1 < kSignalCount && kCrashSignals[index] != signal) ++index;
  return gBefore[index];
}

bool IsOurs(int signal) {
  struct sigaction current;
  return sigaction(signal, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) != 0 &&
         current.sa_sigaction == OnCrashSignal;
}

// Only a signal number that is not one gives sigaction an error; the
// crash signals never do.
void SetDefault(int signal) {
  struct sigaction standard = {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  static_cast<void>(sigaction(signal, &standard, nullptr));
}

// Passes the signal on as if the hand-off had never been there. While the
// action is still ours, the one before is put back, so that a signal that
// comes again (a fault whose handler returned) reaches it straight. The
// default action ends the process: the signal is raised again, and arrives
// once this handler returns, as the signal is blocked while it runs.
void PassOn(int signal, siginfo_t* info, void* context) {
  struct sigaction const& before = BeforeOf(signal);
  if (IsOurs(signal)) {
    if ((before.sa_flags & SA_RESETHAND) != 0) {
      SetDefault(signal);
    } else {
      static_cast<void>(sigaction(signal, &before, nullptr));
    }
  }
  if ((before.sa_flags & SA_SIGINFO) != 0) {
    before.sa_sigaction(signal, info, context);
  } else if (before.sa_handler == SIG_DFL) {
    SetDefault(signal);
    static_cast<void>(raise(signal));  // fails for no signal number that is one
  } else if (before.sa_handler != SIG_IGN) {
    before.sa_handler(signal);
  }
}

// The interrupted code and the handler before ours find errno as it was.
void OnCrashSignal(int signal, siginfo_t* info, void* context) {
  int const savedErrno = errno;
  gHandOn();
  errno = savedErrno;
  PassOn(signal, info, context);
  errno = savedErrno;
}

// An alternate stack for the calling thread, unless it has one already (the
// program's own, or a sanitizer's).
void ProvideAlternateStack() {
  stack_t current;
  if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
  std::size_t const least = static_cast<std::size_t>(SIGSTKSZ);
  std::size_t const size = least > kAlternateStackLeast ? least : kAlternateStackLeast;
  gAlternateStack = new char[size];
  stack_t ours = {};
  ours.ss_sp = gAlternateStack;
  ours.ss_size = size;
  // Without it a stack overflow is not caught; nothing else changes.
  static_cast<void>(sigaltstack(&ours, nullptr));
}

}  // namespace

void InstallCrashHandOff(CrashHandOn handOn) {
  static std::once_flag installed;
  std::call_once(installed, [handOn] {
    gHandOn = handOn;
    ProvideAlternateStack();
    struct sigaction ours = {};
    ours.sa_sigaction = OnCrashSignal;
    ours.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // Blocked on the thread while it hands on: a fault in the hand-off
    // itself ends the process at once, as the system does with a blocked
    // fault, instead of entering the hand-off again.
    sigemptyset(&ours.sa_mask);
    for (int signal : kCrashSignals) sigaddset(&ours.sa_mask, signal);
    for (std::size_t index = 0; index < kSignalCount; ++index) {
      // A signal that cannot be caught is not handed on; the others still are.
      static_cast<void>(sigaction(kCrashSignals[index], &ours, &gBefore[index]));
    }
  });
}

}  // namespace kor_detail
