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

// Milliseconds since an arbitrary start, monotonic; wraps after 49.7 days.
KORSYSTEM_EXPORT std::uint32_t KorGetTickCount();

#endif  // KOR_TIME_H_
