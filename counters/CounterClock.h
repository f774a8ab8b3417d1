// Milliseconds between two clock readings, safe across wrapping counters.
#ifndef PLMTESK_COUNTER_CLOCK_H_
#define PLMTESK_COUNTER_CLOCK_H_

#include <cstdint>
#include <ctime>
#include <type_traits>

#include "KorTime.h"

namespace plmtesk {

static_assert(std::is_integral<std::clock_t>::value, "clock readings are integers");

// Processor milliseconds from `start` to `now`, two KorClock readings. The
// difference is taken modulo the width of clock_t, so that a reading that
// wrapped around gives the true interval instead of an overflow.
inline double CpuMilliseconds(std::clock_t start, std::clock_t now) {
  using Ticks = std::make_unsigned_t<std::clock_t>;
  auto const ticks = static_cast<std::make_signed_t<Ticks>>(static_cast<Ticks>(now) - static_cast<Ticks>(start));
  return static_cast<double>(ticks) * 1000.0 / KOR_CLOCKS_PER_SEC;
}

// Elapsed milliseconds from `start`, a KorGetTickCount reading held as a
// double, to the tick count `now`: modulo 2^32, so that the 49.7-day
// wrap-around of the tick count costs nothing.
inline double ElapsedMilliseconds(double start, std::uint32_t now) {
  return static_cast<double>(static_cast<std::uint32_t>(now - static_cast<std::uint32_t>(start)));
}

}  // namespace plmtesk

#endif  // PLMTESK_COUNTER_CLOCK_H_
