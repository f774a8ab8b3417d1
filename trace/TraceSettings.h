// The trace settings read from the environment once per process, with the
// report file's channel and coverage lines and its exit part.
#ifndef PLMTESK_TRACE_SETTINGS_H_
#define PLMTESK_TRACE_SETTINGS_H_

#include <atomic>

#include "KorExit.h"

namespace plmtesk {

// Switches of the trace settings: all 0 until the first channel reads them,
// which happens while the library loads, before any other thread can reach
// them; read-only afterwards.
struct TraceSwitches {
  int coverage;   // channel and coverage lines go to the report file
  int source;     // ZUX_TRACE_SOURCE: info output shows source id and line
  int time;       // ZUX_TRACE_TIME: CPU times are measured
  int profiling;  // trace steps file profiling samples
  int timeline;   // ZUX_TRACE_EVENTS: the KorTimeline handle of closed brackets, 0 for none
};
extern TraceSwitches gTraceSwitches;

// Channels constructed since the library was loaded.
extern std::atomic<int> gTraceCount;

// Reads ZUX_TRACE_REPORT, ZUX_TRACE_SOURCE, ZUX_TRACE_TIME, ZUX_TRACE_EVENTS
// and ZUX_TRACE_CRASH, opens the report and events files, switches the
// crash hand-off on and registers `exitHook`. Run by the first channel only.
void SetUpTraceSettings(KorExitFunction exitHook);

// Whether closed brackets are recorded whatever their channel: coverage
// lines, profiling samples or timeline events.
inline bool BracketsRecorded() {
  return gTraceSwitches.coverage != 0 || gTraceSwitches.profiling != 0 || gTraceSwitches.timeline != 0;
}

// The timeline of brackets and info pushes (ZUX_TRACE_EVENTS), 0 for none.
inline int TimelineOfBrackets() { return gTraceSwitches.timeline; }

// The report line of a channel just constructed.
void WriteChannelLine(char const* name, int active);

// The coverage line of a closing bracket, called while coverage is on;
// `start` and `now` are the bracket's clock readings (`now` read only when
// timing is on).
void WriteCoverageLine(char const* name, int start, int now);

// Writes the channel total and the profiling summary, then closes the file
// and discards the records; a second call finds nothing left to do.
void CleanUpTraceSettings();

}  // namespace plmtesk

#endif  // PLMTESK_TRACE_SETTINGS_H_
