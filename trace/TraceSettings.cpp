// The trace settings: the environment read once, the report file's channel
// and coverage lines, and the exit processing.
#include "TraceSettings.h"

#include <cstring>

#include "KorCrash.h"
#include "KorEnv.h"
#include "KorTimeline.h"
#include "ProfileRecords.h"
#include "ProfileSummary.h"
#include "ReportFile.h"
#include "TraceClock.h"
#include "TraceLine.h"

namespace plmtesk {

TraceSwitches gTraceSwitches = {0, 0, 0, 0, 0};
std::atomic<int> gTraceCount{0};

namespace {

// Clock reading taken when the settings were read; the summary's total CPU
// time counts from it.
int gStartClock = 0;

}  // namespace

void SetUpTraceSettings(KorExitFunction exitHook) {
  char const* const reportPath = KorGetEnv("ZUX_TRACE_REPORT");
  if (KorGetEnv("ZUX_TRACE_SOURCE") != nullptr) gTraceSwitches.source = 1;
  char const* const time = KorGetEnv("ZUX_TRACE_TIME");
  if (time != nullptr) gTraceSwitches.time = 1;
  if (reportPath != nullptr && OpenReport(KorUnicodeString(reportPath))) gTraceSwitches.coverage = 1;
  if (gTraceSwitches.time != 0) {
    if (std::strcmp(time, "NoCoverage") == 0) gTraceSwitches.coverage = 0;
    if (IsReportOpen()) gTraceSwitches.profiling = 1;
  }
  if (gTraceSwitches.profiling != 0) CreateProfiles();
  gTraceSwitches.timeline = KorTimelineOpen(KorGetEnv("ZUX_TRACE_EVENTS"));
  if (KorGetEnv("ZUX_TRACE_CRASH") != nullptr) KorHandOffOnCrash();
  gStartClock = ProcessClockReading();
  // Without the hook the exit part is written by an explicit cleanup() alone.
  static_cast<void>(KorCallOnExit(exitHook, KorOnExitOrUnload));
}

void WriteChannelLine(char const* name, int active) {
  if (gTraceSwitches.coverage == 0) return;
  char const* const shown = name != nullptr ? name : kDeletedName;
  if (active != 0) {
    WriteReportFormatted("_ZUX Trace            : %s\n", shown);
  } else {
    WriteReportFormatted("_ZUX Trace [Inactive] : %s\n", shown);
  }
}

void WriteCoverageLine(char const* name, int start, int now) {
  char const* const shown = name != nullptr ? name : kDeletedName;
  double const microseconds = gTraceSwitches.time != 0 ? MillisecondsBetween(start, now) * 1000.0 : 0.0;
  // One write for the whole line, so that lines of threads never mix.
  if (microseconds > 0) {
    WriteReportFormatted("%s= %7.0f\n", shown, microseconds);
    return;
  }
  // The line of almost every bracket, composed without a format.
  char line[kLineBufferSize];
  std::size_t const length = std::strlen(shown);
  if (length + 3 > sizeof line) {
    WriteReportFormatted("%s}\n", shown);
    return;
  }
  std::memcpy(line, shown, length);
  std::memcpy(line + length, "}\n", 3);
  WriteReport(line);
}

void CleanUpTraceSettings() {
  WriteReportFormatted("Total trace number = %d\n", gTraceCount.load());
  WriteAndDiscardProfiles(gStartClock);
  CloseReport();
}

}  // namespace plmtesk
