// The trace settings: the environment read once, the report file's channel
// and coverage lines, and the exit processing.
#include "TraceSettings.h"

#include <cstring>
#include <limits>

#include "KorEnv.h"
#include "ProfileRecords.h"
#include "ProfileSummary.h"
#include "ReportFile.h"
#include "TraceState.h"

namespace plmtesk {

TraceSwitches gTraceSwitches = {0, 0, 0, 0};

namespace {

// Clock reading taken when the settings were read; the summary's total CPU
// time counts from it.
int gStartClock = 0;

// Nesting of the coverage lines: each one lowers it and nothing raises it,
// so it stays below 0 and no coverage line carries nesting units.
int gReportLevel = 0;

}  // namespace

void SetUpTraceSettings(KorExitFunction exitHook) {
  char const* const reportPath = KorGetEnv("ZUX_TRACE_REPORT");
  if (KorGetEnv("ZUX_TRACE_SOURCE") != nullptr) gTraceSwitches.source = 1;
  char const* const time = KorGetEnv("ZUX_TRACE_TIME");
  if (time != nullptr) gTraceSwitches.time = 1;
  if (reportPath != nullptr && OpenReport(KorUnicodeString(reportPath))) gTraceSwitches.coverage = 1;
  if (gTraceSwitches.time != 0) {
    if (std::strcmp(time, "NoCoverage") == 0) gTraceSwitches.coverage = 0;
    if (gReportFile != 0) gTraceSwitches.profiling = 1;
  }
  gReportLevel = -1;
  if (gTraceSwitches.profiling != 0) CreateProfiles();
  gStartClock = ClockReading();
  KorCallOnExit(exitHook, KorOnExitOrUnload);
}

void WriteChannelLine(char const* name, int active) {
  if (gTraceSwitches.coverage == 0) return;
  char const* const shown = name != nullptr ? name : "<deleted>";
  if (active != 0) {
    WriteReportFormatted("_ZUX Trace            : %s\n", shown);
  } else {
    WriteReportFormatted("_ZUX Trace [Inactive] : %s\n", shown);
  }
}

void WriteCoverageLine(char const* name, int start) {
  if (gReportLevel > std::numeric_limits<int>::min()) --gReportLevel;
  WriteReport(name != nullptr ? name : "<deleted>");
  for (int unit = 0; unit <= gReportLevel; ++unit) WriteReport(": ");
  double const microseconds =
      gTraceSwitches.time != 0 ? MillisecondsBetween(start, ClockReading()) * 1000.0 : 0.0;
  if (microseconds > 0) {
    WriteReportFormatted("= %7.0f\n", microseconds);
  } else {
    WriteReport("}\n");
  }
}

void CleanUpTraceSettings() {
  WriteReportFormatted("Total trace number = %d\n", gTraceCount);
  if (gProfileList != nullptr) {
    WriteProfiling(gStartClock);
    DiscardProfiles();
  }
  CloseReport();
}

}  // namespace plmtesk
