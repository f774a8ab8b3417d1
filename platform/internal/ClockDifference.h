// Milliseconds between two clock readings, safe across wrapping counters.
#ifndef KOR_CLOCK_DIFFERENCE_H_
#define KOR_CLOCK_DIFFERENCE_H_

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

// Elapsed milliseconds from `start`, a KorGetTickCount reading held as a
// double, to the tick count `now`: modulo 2^32, so that the 49.7-day
// wrap-around of the tick count costs nothing.
inline double ElapsedMilliseconds(double start, std::uint32_t now) {
  return static_cast<double>(WrappingSubtract(now, static_cast<std::uint32_t>(start)));
}

}  // namespace kor_detail

#endif  // KOR_CLOCK_DIFFERENCE_H_
