// Process-wide state that the trace channels share, and the switches that the
// trace settings set once per process.
#ifndef PLMTESK_TRACE_STATE_H_
#define PLMTESK_TRACE_STATE_H_

#include "KorTime.h"

namespace plmtesk {

// The line buffer in which headers, characters, pointers and report lines
// are composed; each use overwrites the previous content.
constexpr int kLineBufferSize = 1024;
extern char gLineBuffer[kLineBufferSize];

// Channels constructed since the library was loaded.
extern int gTraceCount;

// Switches of the trace settings: all 0 until the first channel reads them.
struct TraceSwitches {
  int coverage;   // channel and coverage lines go to the report file
  int source;     // ZUX_TRACE_SOURCE: info output shows source id and line
  int time;       // ZUX_TRACE_TIME: CPU times are measured
  int profiling;  // trace steps file profiling samples
};
extern TraceSwitches gTraceSwitches;

// A KorClock reading, as the int that brackets carry.
inline int ClockReading() { return static_cast<int>(KorClock()); }

// Milliseconds between two int clock readings; wraps instead of overflowing.
inline double MillisecondsBetween(int start, int now) {
  int const ticks = static_cast<int>(static_cast<unsigned>(now) - static_cast<unsigned>(start));
  return static_cast<double>(ticks) * 1000.0 / KOR_CLOCKS_PER_SEC;
}

}  // namespace plmtesk

#endif  // PLMTESK_TRACE_STATE_H_
