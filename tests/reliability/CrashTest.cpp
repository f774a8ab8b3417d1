// Processes that crash: what they wrote before on channels, the report and
// the events file, and how they end.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "ChildProcess.h"
#include "TempFile.h"

namespace {

testing::AssertionResult CrashedWith(ChildResult const& child, int signal) {
  if (child.end == ChildResult::End::kCrashed && child.code == signal) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the child " << child.Ending() << ", not of signal " << signal;
}

// Without the hand-off, what a channel collected dies with the process: its
// file and a piped standard output stay empty.
TEST(Crash, WithoutTheHandOffCollectedLinesAreLost) {
  TempFile const file("lost.trace");
  ChildOptions options({CRASH_PROGRAM_FILE, "abort", file.Path()});
  options.set = {{"KOR_TRACE", "Crash,Piped"}};
  options.unset = {"ZUX_TRACE_CRASH"};
  ChildResult const child = RunChild(options);
  EXPECT_TRUE(CrashedWith(child, SIGABRT));
  EXPECT_EQ(file.Read(), "");
  EXPECT_EQ(child.out, "");
}

}  // namespace
