// The processor clocks of brackets and of the summary: readings carried as
// int milliseconds.
#ifndef PLMTESK_TRACE_CLOCK_H_
#define PLMTESK_TRACE_CLOCK_H_

#include "ClockDifference.h"
#include "KorTime.h"

namespace plmtesk {

// A reading of the calling thread's processor time, as the int that
// brackets carry: what a bracket took is the time of its own thread.
inline int ClockReading() { return static_cast<int>(KorThreadClock()); }

// A reading of the whole process's processor time, for the summary's total.
inline int ProcessClockReading() { return static_cast<int>(KorClock()); }

// Milliseconds between two int clock readings; wraps instead of overflowing.
inline double MillisecondsBetween(int start, int now) { return kor_detail::CpuMilliseconds(start, now); }

}  // namespace plmtesk

#endif  // PLMTESK_TRACE_CLOCK_H_
