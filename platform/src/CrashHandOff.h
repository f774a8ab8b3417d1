// CrashHandOff: the system's hook in crashes, through which the library
// hands on what it collected before the process dies.
#ifndef KOR_CRASH_HAND_OFF_H_
#define KOR_CRASH_HAND_OFF_H_

namespace kor_detail {

// What a crash hands on. It runs on the crashing thread, in a signal
// handler on POSIX systems: it makes async-signal-safe calls alone.
using CrashHandOn = void (*)();

// From now on a crash of the process runs `handOn`, then goes on as it
// would have without it. The first call installs; later ones do nothing.
//
// POSIX: SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT, caught with sigaction
// on the alternate signal stack; the installing thread gets one if it has
// none, so that a stack overflow on it is caught too. The signal goes on
// to the handler that was there before, called as its flags ask, or to the
// system's default action, raised again: the process dies of the same
// signal, with its core dump. A handler installed later takes the signal
// over, and reaches this one only if it passes the signal on.
//
// Windows: an unhandled exception, through SetUnhandledExceptionFilter,
// goes on to the filter that was there before; abort(), through the C
// runtime's SIGABRT handler, to the handler before and to abort's own end.
void InstallCrashHandOff(CrashHandOn handOn);

}  // namespace kor_detail

#endif  // KOR_CRASH_HAND_OFF_H_
