// The fallback backend of KorStackTrace, built into this program from its
// source so that it is tested where the library uses libbacktrace.
#include <gtest/gtest.h>

#include "KorStackTrace.h"
#include "LineMatch.h"
#include "PrintedTrace.h"

namespace {

TEST(StackTraceFallback, OneLineSaysThereIsNoTrace) {
  KorStackTrace trace;
  EXPECT_EQ(trace.GetTrace(), 0);
  Lines const noTrace = {Exact("(no stack trace available on this platform)")};
  EXPECT_TRUE(LinesMatch(PrintedTrace(trace, 0, 0), noTrace));
  EXPECT_TRUE(LinesMatch(PrintedTrace(trace, 0, 1), noTrace));
  EXPECT_EQ(PrintedTrace(trace, 1, 0), "");  // the line is number 0
  trace.Print(nullptr, 0, 0);
}

}  // namespace
