// The processor clock of brackets: readings carried as int milliseconds.
#ifndef PLMTESK_TRACE_CLOCK_H_
#define PLMTESK_TRACE_CLOCK_H_

#include "ClockDifference.h"
#include "KorTime.h"

namespace plmtesk {

// A KorClock reading, as the int that brackets carry.
inline int ClockReading() { return static_cast<int>(KorClock()); }

// Milliseconds between two int clock readings; wraps instead of overflowing.
inline double MillisecondsBetween(int start, int now) { return kor_detail::CpuMilliseconds(start, now); }

}  // namespace plmtesk

#endif  // PLMTESK_TRACE_CLOCK_H_
