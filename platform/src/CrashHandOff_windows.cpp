// Windows: the crash hand-off on unhandled exceptions, through the filter
// of SetUnhandledExceptionFilter, and on abort(), through the C runtime's
// SIGABRT handler.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <csignal>
#include <mutex>

#include "CrashHandOff.h"

namespace kor_detail {

namespace {

using SignalHandler = void (*)(int);

// Set while installing, before either can run; read-only afterwards.
CrashHandOn gHandOn = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER gFilterBefore = nullptr;
SignalHandler gAbortBefore = SIG_DFL;

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* exception) {
  gHandOn();
  return gFilterBefore != nullptr ? gFilterBefore(exception) : EXCEPTION_CONTINUE_SEARCH;
}

// The runtime puts SIG_DFL back before it calls a handler; once the
// handler before ours has run, abort() ends the process as it would have.
void OnAbort(int signal) {
  gHandOn();
  if (gAbortBefore != SIG_DFL && gAbortBefore != SIG_IGN) gAbortBefore(signal);
}

}  // namespace

void InstallCrashHandOff(CrashHandOn handOn) {
  static std::once_flag installed;
  std::call_once(installed, [handOn] {
    gHandOn = handOn;
    gFilterBefore = SetUnhandledExceptionFilter(OnUnhandledException);
    SignalHandler const before = std::signal(SIGABRT, OnAbort);
    if (before != SIG_ERR) gAbortBefore = before;
  });
}

}  // namespace kor_detail
