// Exit callbacks run once, newest first, at exit or at the unload of the
// module that registered them: programs that register some, run as child
// processes, tell when each ran.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "LineMatch.h"

namespace {

TEST(ExitCallbacks, NewestFirstOnReturnAndOnExit) {
  for (char const* leaving : {"return", "exit"}) {
    ChildResult const run = RunChild({{EXIT_ORDER_FILE, leaving}});
    EXPECT_TRUE(run.ExitedWith(0)) << leaving;
    EXPECT_TRUE(LinesMatch(run.out, {Exact("main done"), Exact("hook 3"), Exact("hook 2"), Exact("hook 1")}))
        << leaving;
  }
}

TEST(ExitCallbacks, RunAtModuleUnload) {
  ChildResult const run = RunChild({{EXIT_UNLOAD_FILE, EXIT_MODULE_FILE}});
  EXPECT_TRUE(run.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(run.out, {Exact("hook of the module"), Exact("unloaded"), Exact("main done")}));
}

}  // namespace
