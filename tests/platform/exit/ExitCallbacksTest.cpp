// Exit callbacks run once, newest first across source files, modules and
// the program's own atexit functions, at exit or at the unload of the module
// that registered them: programs that register some, run as child
// processes, tell when each ran.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "LineMatch.h"

namespace {

TEST(ExitCallbacks, NewestFirstWithTheProgramsOwnOnReturnAndOnExit) {
  for (char const* leaving : {"return", "exit"}) {
    ChildResult const run = RunChild({{EXIT_ORDER_FILE, leaving}});
    EXPECT_TRUE(run.ExitedWith(0)) << leaving;
    EXPECT_TRUE(LinesMatch(run.out, {Exact("main done"), Exact("hook 4"), Exact("the program's own atexit function"),
                                     Exact("hook 3 (another file)"), Exact("hook 2"), Exact("hook 1")}))
        << leaving;
  }
}

TEST(ExitCallbacks, OneRegisteredWhileExitingRunsToo) {
  ChildResult const run = RunChild({{EXIT_ORDER_FILE, "during-exit"}});
  EXPECT_TRUE(run.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(run.out, {Exact("main done"), Exact("first hook"), Exact("hook registered while exiting")}));
}

TEST(ExitCallbacks, RunAtModuleUnload) {
  ChildResult const run = RunChild({{EXIT_WITH_MODULE_FILE, "unload", EXIT_MODULE_FILE}});
  EXPECT_TRUE(run.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(run.out, {Exact("hook of the module"), Exact("unloaded"), Exact("main done")}));
}

TEST(ExitCallbacks, AModulesHookTakesItsPlaceAmongTheProgramsAtExit) {
  ChildResult const run = RunChild({{EXIT_WITH_MODULE_FILE, "keep", EXIT_MODULE_FILE}});
  EXPECT_TRUE(run.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(run.out, {Exact("main done"), Exact("the program's hook after the module's"),
                                   Exact("hook of the module"), Exact("the program's hook before the module's")}));
}

}  // namespace
