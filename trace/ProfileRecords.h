// The profiling records: one per distinct pair of channel name and function
// name, in the order in which the pairs were first filed.
#ifndef PLMTESK_PROFILE_RECORDS_H_
#define PLMTESK_PROFILE_RECORDS_H_

#include <string>

namespace plmtesk {

// The samples of one pair. The names are the record's own copies, so that
// a caller's text may die, or its module be unloaded, before the summary is
// written at exit.
struct PLMTeskTraceProfile {
  std::string _traceName;     // the channel's name, "<none>" for a null name
  std::string _functionName;  // the function name of the steps
  int _calls;                 // samples filed
  double _totalCpu;           // sum of the samples, in milliseconds
  double _averageCpu;         // _totalCpu / _calls, set when the summary is written
};

// Creates the empty records; when that fails profiling stays without effect.
void CreateProfiles();

// Adds one sample of `milliseconds` to the pair (channel, function); a null
// channel name files it under "<none>", a null function name under "".
// Nothing while profiling is off or after the summary. Any thread may call.
void RecordProfile(char const* traceName, char const* functionName, double milliseconds);

// Writes the profiling summary (when profiling is on) and discards the
// records; `startClock` is the clock reading taken when the settings were
// read.
void WriteAndDiscardProfiles(int startClock);

}  // namespace plmtesk

#endif  // PLMTESK_PROFILE_RECORDS_H_
