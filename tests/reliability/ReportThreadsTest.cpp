// The report file written from many threads at once: whole coverage lines
// and every profiling sample counted. The suite runs with ZUX_TRACE_REPORT
// and ZUX_TRACE_TIME set, read when the library loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "LineMatch.h"
#include "PLMTeskTrace.h"
#include "TempFile.h"
#include "ThreadedWriters.h"

namespace {

// Even-numbered threads open and close brackets on one channel and odd-numbered threads on the
// other, all under one function name. The channels are then destroyed, cleanup() runs, and the
// finished report is read back and its lines sorted into patterns.
constexpr int kBrackets = 1000;

TEST(ReportThreads, CoverageLinesStayWholeAndSamplesAreCounted) {
  {
    PLMTeskTrace shown("Shown", "Shown", PLMTeskTrace::STDOUT, 0, KorTraModeBuffered);
    PLMTeskTrace hidden("Hidden", "Hidden", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
    OnThreads([&](int thread) {
      PLMTeskTrace& trace = thread % 2 == 0 ? shown : hidden;
      for (int i = 0; i < kBrackets; ++i) PLMTeskTraceStep step(&trace, "Work");
    });
  }
  PLMTeskTrace::cleanup();
  char const* const report = std::getenv("ZUX_TRACE_REPORT");
  ASSERT_NE(report, nullptr);
  // Half of the 8 threads use each channel, so its single row must count 4 * 1000 = 4000 samples.
  int const perChannel = kThreads / 2 * kBrackets;
  std::string const shownRow = "Shown  Work            \\[ *" + std::to_string(perChannel) + "\\] .*";
  std::string const hiddenRow = "Hidden Work            \\[ *" + std::to_string(perChannel) + "\\] .*";
  // A line counts only under the first pattern that matches it whole, so a torn or interleaved
  // line ends up in "unmatched". The empty pattern takes the blank lines.
  LineCounts const counts =
      CountLines(SplitLines(ReadFile(report)), {"_ZUX Trace( \\[Inactive\\])? +: (TeskInfo|Shown|Hidden)", "(Shown|Hidden)(\\}|= +[0-9]+)",
                                   "Total trace number = 3", "=== (Start|End) of Profiling information ===",
                                   "Functions/Methods (number|calls) +=.*", "Total CPU time.*", "", "Trace +Function/Method.*",
                                   shownRow, hiddenRow});
  EXPECT_EQ(counts.counts.count("unmatched"), 0u) << (counts.unmatched.empty() ? "" : counts.unmatched[0]);
  // One closing line per bracket, 8 * 1000 = 8000 over both channels.
  EXPECT_EQ(counts["(Shown|Hidden)(\\}|= +[0-9]+)"], kThreads * kBrackets);
  EXPECT_EQ(counts[shownRow], 1);
  EXPECT_EQ(counts[hiddenRow], 1);
}

}  // namespace
