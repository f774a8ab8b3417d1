// Milliseconds between two clock readings, safe across wrapping counters,
// and the clock of elapsed times.
#ifndef KOR_CLOCK_DIFFERENCE_H_
#define KOR_CLOCK_DIFFERENCE_H_

#include <chrono>
#include <cstdint>

#include "KorTime.h"
#include "Wrapping.h"

namespace kor_detail {

// Processor milliseconds from `start` to `now`, two KorClock readings kept
// as `Reading` (the int of a bracket, the clock_t of a counter unit). The
// difference is taken modulo the width of Reading, so that a reading that
// wrapped around gives the true interval instead of an overflow.
template <typename Reading>
double CpuMilliseconds(Reading start, Reading now) {
  return static_cast<double>(WrappingSubtract(now, start)) * 1000.0 / KOR_CLOCKS_PER_SEC;
}

// Milliseconds since an arbitrary start on the finest monotonic clock the
// system has (QueryPerformanceCounter on Windows, CLOCK_MONOTONIC on POSIX
// systems, through std::chrono::steady_clock), for elapsed times finer than
// the whole milliseconds of KorGetTickCount.
inline double MonotonicMilliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace kor_detail

#endif  // KOR_CLOCK_DIFFERENCE_H_
