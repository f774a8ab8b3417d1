// The trace settings read from the environment once per process, the report
// file with its channel and coverage lines, and the profiling summary.
#ifndef PLMTESK_TRACE_SETTINGS_H_
#define PLMTESK_TRACE_SETTINGS_H_

#include "KorExit.h"

namespace plmtesk {

// Reads ZUX_TRACE_REPORT, ZUX_TRACE_SOURCE and ZUX_TRACE_TIME, opens the
// report file and registers `exitHook`. Run by the first channel only.
void SetUpTraceSettings(KorExitFunction exitHook);

// The report line of a channel just constructed.
void WriteChannelLine(char const* name, int active);

// The coverage line of a closing bracket, called while coverage is on;
// `start` is the bracket's clock reading.
void WriteCoverageLine(char const* name, int start);

// Adds one sample of `milliseconds` to the pair (channel, function); a null
// channel name files it under "<none>". Nothing while profiling is off.
void RecordProfile(char const* traceName, char const* functionName, double milliseconds);

// Writes the channel total and the profiling summary, then closes the file
// and discards the records; a second call finds nothing left to do.
void CleanUpTraceSettings();

}  // namespace plmtesk

#endif  // PLMTESK_TRACE_SETTINGS_H_
