// KorCrash: the crash hand-off, which keeps what the library collected for
// its files when the process crashes.
#ifndef KOR_CRASH_H_
#define KOR_CRASH_H_

#include "KorSystemExport.h"

// Switches the crash hand-off on for the rest of the process; later calls
// do nothing more. When the process then crashes (POSIX: SIGSEGV, SIGBUS,
// SIGFPE, SIGILL or SIGABRT; Windows: an unhandled exception or abort()),
// the crashing thread, before the process dies:
//
// - writes what every open trace, report and events file collected: each
//   line that reached the file's destination whole. A file written through
//   a memory mapping is cut to its last line, without the zero bytes of its
//   reserved space.
// - completes every events file: the events of each thread that is not
//   adding one at that moment, then the closing "]}", so that the file
//   parses as JSON.
// - passes the crash on as if the hand-off were not there: to the handler
//   or filter that was installed before, or to the system's default, so
//   that the process dies of the same signal, with its core dump.
//
// Lines that a thread has not finished yet (no newline) are lost, on every
// thread: they may be changing at that very moment. From now on standard
// output and standard error are flushed after every line, as the C
// runtime's buffer is out of a crash's reach.
//
// Only calls that are safe in a signal handler are made: writes, ftruncate,
// atomic reads and flags, no allocation and no lock.
KORSYSTEM_EXPORT void KorHandOffOnCrash();

#endif  // KOR_CRASH_H_
