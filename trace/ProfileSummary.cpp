// The profiling summary: totals, the table head and one row per record.
#include "ProfileSummary.h"

#include <cstddef>
#include <limits>

#include "DecimalText.h"
#include "KorRawCollPV.h"
#include "ProfileRecords.h"
#include "ReportFile.h"
#include "TraceClock.h"

namespace plmtesk {

namespace {

// Ascending total CPU. An empty entry compares as greater in both orders;
// KorRawCollPV::QuickSort stays sound with that.
int CompareProfiles(void* a, void* b) {
  if (a == nullptr || b == nullptr) return 1;
  double const first = static_cast<PLMTeskTraceProfile*>(a)->_totalCpu;
  double const second = static_cast<PLMTeskTraceProfile*>(b)->_totalCpu;
  if (first == second) return 0;
  return first < second ? -1 : 1;
}

// A column as wide as its longest text, and at least `least`.
int ColumnWidth(std::size_t longest, int least) {
  std::size_t const most = static_cast<std::size_t>(std::numeric_limits<int>::max());
  if (longest > most) return std::numeric_limits<int>::max();
  return static_cast<int>(longest) > least ? static_cast<int>(longest) : least;
}

}  // namespace

void WriteProfiling(KorRawCollPV& list, int startClock) {
  double const totalCpu = MillisecondsBetween(startClock, ProcessClockReading());
  std::size_t longestTrace = 0;
  std::size_t longestFunction = 0;
  std::size_t longestCount = 0;
  unsigned calls = 0;  // 32 bits that wrap rather than overflow
  for (int position = 1; position <= list._count; ++position) {
    PLMTeskTraceProfile* record = static_cast<PLMTeskTraceProfile*>(list[position]);
    if (record == nullptr) continue;
    record->_averageCpu = record->_totalCpu / record->_calls;
    std::size_t const traceLength = record->_traceName.size();
    std::size_t const functionLength = record->_functionName.size();
    if (traceLength > longestTrace) longestTrace = traceLength;
    if (functionLength > longestFunction) longestFunction = functionLength;
    std::size_t const countLength = kor_detail::DecimalText(record->_calls).size();
    if (countLength > longestCount) longestCount = countLength;
    calls += static_cast<unsigned>(record->_calls);
  }

  WriteReport("=== Start of Profiling information ===\n");
  WriteReportFormatted("Functions/Methods number = %d\n", list._count);
  WriteReportFormatted("Functions/Methods calls  = %d\n", static_cast<int>(calls));
  WriteReportFormatted("Total CPU time           = %10.0f msec\n\n", totalCpu);

  int const traceWidth = ColumnWidth(longestTrace, 5);
  int const functionWidth = ColumnWidth(longestFunction, 15);
  // Six digits, or as many as the largest count has, so that every row keeps
  // its columns.
  int const countWidth = ColumnWidth(longestCount, 6);
  WriteReportFormatted("%-*s %-*s [%-*s] Total CPU  Average\n", traceWidth, "Trace", functionWidth,
                       "Function/Method", countWidth, "number");
  list.QuickSort(&CompareProfiles);
  for (int position = 1; position <= list._count; ++position) {
    PLMTeskTraceProfile const* record = static_cast<PLMTeskTraceProfile*>(list[position]);
    if (record == nullptr) continue;
    WriteReportFormatted("%-*s %-*s [%*d] %10ld %10.3f\n", traceWidth, record->_traceName.c_str(), functionWidth,
                         record->_functionName.c_str(), countWidth, record->_calls, TruncatedTotal(record->_totalCpu),
                         record->_averageCpu);
  }
  WriteReport("=== End of Profiling information ===\n");
}

}  // namespace plmtesk
