// Clocks: processor time and a monotonic millisecond tick count.
#ifndef KOR_TIME_H_
#define KOR_TIME_H_

#include <cstdint>
#include <ctime>

#include "KorSystemExport.h"

// Ticks per second of KorClock, the same on every platform.
constexpr int KOR_CLOCKS_PER_SEC = 1000;

// Processor time used by the process, in milliseconds (KOR_CLOCKS_PER_SEC
// ticks per second), so that an int reading lasts 24 days of CPU time.
KORSYSTEM_EXPORT std::clock_t KorClock();

// Processor time used by the calling thread, in milliseconds, and cheap to
// read: the thread's time is asked of the system again only when the
// monotonic clock shows that more than KOR_THREAD_CLOCK_BOUND_US
// microseconds passed since the last time it was, so a reading is never
// further behind than that. In a program of one thread it is the process's
// processor time.
KORSYSTEM_EXPORT std::clock_t KorThreadClock();
constexpr int KOR_THREAD_CLOCK_BOUND_US = 50;

// Milliseconds since an arbitrary start, monotonic; wraps after 49.7 days.
KORSYSTEM_EXPORT std::uint32_t KorGetTickCount();

#endif  // KOR_TIME_H_
