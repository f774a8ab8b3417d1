// Modules that use the library and are unloaded: the process never keeps a
// pointer into code or texts that went away with them.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "LineMatch.h"
#include "TempFile.h"

namespace {

// The error stays releasable at exit: its class's code stays loaded.
TEST(Unloading, ALastErrorOutlivesTheModuleThatPublishedIt) {
  ChildResult const child = RunChild({{MODULE_HOST_FILE, "publish-and-unload", RELIABILITY_MODULE_FILE}});
  EXPECT_TRUE(child.ExitedWith(0));
  EXPECT_EQ(child.out, WithLineEnds("unloaded\n"));
}

// The summary at exit names a channel and a function whose texts were the
// module's own.
TEST(Unloading, ProfilingKeepsTheNamesOfAnUnloadedModule) {
  TempFile const report("unload.report");
  ChildOptions options({MODULE_HOST_FILE, "profile-and-unload", PLMTESKBASTRACE_FILE, RELIABILITY_MODULE_FILE});
  options.set = {{"ZUX_TRACE_REPORT", report.Path()}, {"ZUX_TRACE_TIME", "NoCoverage"}};
  ChildResult const child = RunChild(options);
  ASSERT_TRUE(child.ExitedWith(0));
  std::vector<std::string> const lines = SplitLines(report.Read());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(LinesMatch(std::vector<std::string>(lines.end() - 2, lines.end()),
                         {Like("ModuleChannel ModuleFunction  +\\[     1\\] +[0-9]+ +[0-9.]+"),
                          Exact("=== End of Profiling information ===")}));
}

// A program's static destructor that runs after the library's own static
// objects still pushes, onto an empty stack.
TEST(Unloading, APushAfterTheLibrarysStaticObjectsEnded) {
  ChildResult const child = RunChild({{MODULE_HOST_FILE, "push-after-exit", RELIABILITY_MODULE_FILE}});
  EXPECT_TRUE(child.ExitedWith(0));
  EXPECT_EQ(child.out, WithLineEnds("late push: size 1\n"));
}

// Run under LeakSanitizer in the sanitizer build: a cycle leaves nothing.
TEST(Unloading, LoadingAndUnloadingLeavesNothingBehind) {
  ChildResult const child = RunChild({{MODULE_HOST_FILE, "load-unload", RELIABILITY_MODULE_FILE, "20"}});
  EXPECT_TRUE(child.ExitedWith(0));
}

}  // namespace
