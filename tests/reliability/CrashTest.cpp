// Processes that crash: what they wrote before on channels, the report and
// the events file, with the crash hand-off and without, and how they end.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <string>

#include "ChildProcess.h"
#include "LineMatch.h"
#include "TempFile.h"

namespace {

testing::AssertionResult CrashedWith(ChildResult const& child, int signal) {
  if (child.end == ChildResult::End::kCrashed && child.code == signal) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the child " << child.Ending() << ", not of signal " << signal;
}

// AddressSanitizer leaves SIGSEGV to the program, as it is without it: the
// hand-off is then the only handler, and the child dies of the signal
// rather than of the sanitizer's report.
std::pair<std::string, std::string> SegvLeftToTheProgram() {
  char const* const options = std::getenv("ASAN_OPTIONS");
  return {"ASAN_OPTIONS", std::string(options != nullptr ? options + std::string(":") : "") + "handle_segv=0"};
}

// Without the hand-off, what a channel collected dies with the process: its
// file and a piped standard output stay empty, and the report, whose lines
// went through a mapping, keeps the zero bytes of its reserved space.
TEST(Crash, WithoutTheHandOffCollectedLinesAreLost) {
  TempFile const file("lost.trace");
  TempFile const report("lost.report");
  ChildOptions options({CRASH_PROGRAM_FILE, "abort", file.Path()});
  options.set = {{"KOR_TRACE", "Crash,Piped"}, {"ZUX_TRACE_REPORT", report.Path()}};
  options.unset = {"ZUX_TRACE_CRASH"};
  ChildResult const child = RunChild(options);
  EXPECT_TRUE(CrashedWith(child, SIGABRT));
  EXPECT_EQ(file.Read(), "");
  EXPECT_EQ(child.out, "");
  std::string const reported = report.Read();
  EXPECT_GT(reported.size(), WithoutReservedSpace(reported).size());
}

// With ZUX_TRACE_CRASH, even empty: every line completed on either thread
// reaches the file and standard output, the report has no reserved space
// left at its end, the events file parses with the events of both threads,
// and the child still dies of its signal. Unfinished lines are lost.
TEST(Crash, TheHandOffWritesWhatWasCollected) {
  struct Case {
    char const* scenario;
    int signal;
  };
  for (Case const& crash : {Case{"abort", SIGABRT}, Case{"null", SIGSEGV}}) {
    SCOPED_TRACE(crash.scenario);
    TempFile const file("handed-on.trace");
    TempFile const report("handed-on.report");
    TempFile const events("handed-on.json");
    ChildOptions options({CRASH_PROGRAM_FILE, crash.scenario, file.Path()});
    options.set = {{"KOR_TRACE", "Crash,Piped"},
                   {"ZUX_TRACE_CRASH", ""},
                   {"ZUX_TRACE_REPORT", report.Path()},
                   {"ZUX_TRACE_EVENTS", events.Path()},
                   SegvLeftToTheProgram()};
    ChildResult const child = RunChild(options);
    EXPECT_TRUE(CrashedWith(child, crash.signal));
    EXPECT_TRUE(LinesMatch(file.Read(), {Exact("Crash            Step() {"), Exact("Crash            : line 1"),
                                         Exact("Crash            }"), Exact("Crash            Other() {"),
                                         Exact("Crash            : from the other thread"),
                                         Exact("Crash            }"), Exact("Crash            last line")}));
    EXPECT_TRUE(LinesMatch(child.out, {Exact("Piped            on standard output"),
                                       Exact("Piped            last on standard output")}));
    // The brackets that fill the thread's timeline buffers, on a hidden
    // channel, between the two threads' steps.
    Lines const many(10000, Exact("Hidden}"));
    EXPECT_TRUE(LinesMatch(report.Read(), Lines{Exact("_ZUX Trace [Inactive] : TeskInfo"),
                                                Exact("_ZUX Trace            : Crash"),
                                                Exact("_ZUX Trace            : Piped"), Exact("Crash}"),
                                                Exact("_ZUX Trace [Inactive] : Hidden")} +
                                              many + Lines{Exact("Crash}")}));
    ChildOptions check({PYTHON_FILE, CHECK_TIMELINE_FILE, events.Path(), CRASH_TIMELINE_FILE});
    ChildResult const checked = RunChild(check);
    EXPECT_TRUE(checked.ExitedWith(0)) << checked.out << events.Read();
  }
}

// A line whose bytes fault while the file copies them, under the file's
// lock: the hand-off takes no lock, writes the line before and ends.
TEST(Crash, AFaultInsideAFilesCopyKeepsTheLinesBefore) {
  TempFile const file("mid-copy.trace");
  ChildOptions options({CRASH_PROGRAM_FILE, "mid-copy", file.Path()});
  options.set = {{"ZUX_TRACE_CRASH", "1"}, SegvLeftToTheProgram()};
  ChildResult const child = RunChild(options);
  EXPECT_TRUE(CrashedWith(child, SIGSEGV));
  EXPECT_EQ(file.Read(), "whole line\n");
}

// A handler that the program installed before switching the hand-off on is
// called after it, with its SA_SIGINFO arguments; abort() then ends the
// process.
TEST(Crash, TheHandlerInstalledBeforeIsCalledAfterTheHandOff) {
  TempFile const file("own-handler.trace");
  ChildOptions options({CRASH_PROGRAM_FILE, "own-handler", file.Path()});
  options.set = {{"KOR_TRACE", "Crash"}};
  options.unset = {"ZUX_TRACE_CRASH"};
  options.captureError = true;
  ChildResult const child = RunChild(options);
  EXPECT_TRUE(CrashedWith(child, SIGABRT));
  EXPECT_TRUE(LinesMatch(file.Read(), {Exact("Crash            before both handlers")}));
  EXPECT_EQ(child.err, "own handler saw SIGABRT\n");
}

}  // namespace
