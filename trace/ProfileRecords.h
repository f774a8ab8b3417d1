// The profiling records: one per distinct pair of channel name and function
// name, in the order in which the pairs were first filed.
#ifndef PLMTESK_PROFILE_RECORDS_H_
#define PLMTESK_PROFILE_RECORDS_H_

#include "KorRawCollPV.h"

namespace plmtesk {

// The samples of one pair. Both names are held by reference: the caller's
// texts must live until the summary is written at exit.
struct PLMTeskTraceProfile {
  char const* _traceName;     // the channel's name, "<none>" for a null name
  char const* _functionName;  // the function name of the steps
  int _calls;                 // samples filed
  double _totalCpu;           // sum of the samples, in milliseconds
  double _averageCpu;         // _totalCpu / _calls, set when the summary is written
};

// Pointers to the records, positions 1 to _count; an entry is null where a
// record could not be allocated. Null itself while profiling is off.
extern KorRawCollPV* gProfileList;

// Creates the empty list; when that fails profiling stays without effect.
void CreateProfiles();
// Deletes the records and the list.
void DiscardProfiles();

}  // namespace plmtesk

#endif  // PLMTESK_PROFILE_RECORDS_H_
