// The profiling summary that closes the report file: the records sorted by
// total CPU time, in a table whose columns fit the longest names.
#ifndef PLMTESK_PROFILE_SUMMARY_H_
#define PLMTESK_PROFILE_SUMMARY_H_

#include <cmath>
#include <cstdint>

class KorRawCollPV;

namespace plmtesk {

// Writes the profiling block of the records in `list` (PLMTeskTraceProfile
// pointers, null for a record that could not be allocated), which it
// sorts; `startClock` is the clock reading taken when the settings were
// read.
void WriteProfiling(KorRawCollPV& list, int startClock);

// The total CPU of a row as its "%10ld" column shows it: truncated toward
// zero to 32 bits. Where that truncation is undefined, a total beyond the
// 32-bit range shows the nearer bound and NaN shows 0.
inline long TruncatedTotal(double total) {
  if (std::isnan(total)) return 0;
  if (total >= 2147483647.0) return 2147483647L;
  if (total <= -2147483648.0) return -2147483647L - 1;
  return static_cast<long>(static_cast<std::int32_t>(total));
}

}  // namespace plmtesk

#endif  // PLMTESK_PROFILE_SUMMARY_H_
