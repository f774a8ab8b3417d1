// The activation lines, stop lines and synthesis table, as whole lines.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "MeasuredLines.h"
#include "ScenarioRun.h"

namespace {

using Shapes = std::vector<std::string>;

Shapes operator+(Shapes a, Shapes const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

char const kStatistics[] = "ODTTeskPCS Statictics : ACTIVATED";
char const kBlocks[] = "ODTTeskPCS Blocks     : ACTIVATED";
Shapes const kTableHead = {
    "ODTTeskPCS|Synthese",
    "ODTTeskPCS|cycles   |cpu(ms)     |elapsed(ms) |aver.cpu(ms) |Lv| Name",
    "ODTTeskPCS|---------|------------|------------|-------------|--|----------------------------------",
};

// What the nesting scenario prints between its reports when the blocks are on.
Shapes const kNestingLines = {
    "ODTTeskPCS|inner                                           |        1|cpu=############|elps=#############|avg=#############",
    "ODTTeskPCS|inner                                           |        1|cpu=############|elps=#############|avg=#############",
    "ODTTeskPCS|outer                                           |        1|cpu=############|elps=#############|avg=#############",
    "ODTTeskPCS|<unnamed>                                       |        1|cpu=############|elps=#############|avg=#############",
    "ODTTeskPCS|a name that is longer than the forty-eight columns|        1|cpu=############|elps=#############|avg=#############",
};
Shapes const kNestingTable = kTableHead + Shapes{
    "ODTTeskPCS|        1|############|############|#############| 1|: a name that is longer than the forty-eight columns",
    "ODTTeskPCS|        1|############|############|#############| 1|: <unnamed>",
    "ODTTeskPCS|        1|############|############|#############| 2| : inner",
    "ODTTeskPCS|        1|############|############|#############| 2| : inner",
    "ODTTeskPCS|        1|############|############|#############| 1|: outer",
};

struct SwitchCase {
  char const* label;
  Variables variables;
  Shapes expected;
};

TEST(CounterSwitches, DecideLinesTableAndActivation) {
  Shapes const silent = {"active=0", "isActive=0"};
  Shapes const statistics = {kStatistics, "active=1", "isActive=1"};
  Shapes const blocks = Shapes{kBlocks, "active=2"} + kNestingLines + Shapes{"isActive=1"} + kNestingTable;
  Shapes const both = Shapes{kStatistics, kBlocks, "active=3"} + kNestingLines + Shapes{"isActive=1"} + kNestingTable;
  std::vector<SwitchCase> const cases = {
      {"neither", {}, silent},
      {"statistics, empty value", {{"KorSysPCSActivationLevel", ""}}, statistics},
      {"statistics, value 0", {{"KorSysPCSActivationLevel", "0"}}, statistics},
      {"blocks", {{"YAL_PCS", "YES"}}, blocks},
      {"both", {{"KorSysPCSActivationLevel", "7"}, {"YAL_PCS", "YES"}}, both},
      {"blocks in lower case", {{"YAL_PCS", "yes"}}, silent},
      {"blocks with more", {{"YAL_PCS", "YESS"}}, silent},
      {"blocks empty", {{"YAL_PCS", ""}}, silent},
  };
  for (SwitchCase const& c : cases) {
    ChildResult const run = RunScenario("nesting", c.variables);
    EXPECT_TRUE(run.ExitedWith(0)) << c.label;
    EXPECT_TRUE(LinesMatch(run.out, Measured(c.expected))) << c.label;
  }
}

TEST(CounterUnits, StartStopAndCycles) {
  ChildResult const run = RunScenario("unit-calls", {{"YAL_PCS", "YES"}});
  EXPECT_TRUE(run.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(run.out, Measured(Shapes{
      kBlocks,
      // stop(3) prints; the second stop and the end find the unit stopped.
      "ODTTeskPCS|stopped with 3                                  |        3|cpu=############|elps=#############|avg=#############",
      "cycles=3",
      // Resumed after a stop, the end counts one more cycle; totals since construction.
      "ODTTeskPCS|resumed                                         |        1|cpu=############|elps=#############|avg=#############",
      "ODTTeskPCS|resumed                                         |        2|cpu=############|elps=#############|avg=#############",
      // stop(0): the time counts, no cycle, and the average divides by zero.
      "ODTTeskPCS|own unit                                        |        0|cpu=############|elps=#############|avg=?????????????",
      "own: cycles=0 average=0.0 cpu>=0:1",
      // A copy and an assigned unit carry the name and the totals on their own.
      "ODTTeskPCS|own unit                                        |        2|cpu=############|elps=#############|avg=#############",
      "ODTTeskPCS|own unit                                        |        1|cpu=############|elps=#############|avg=#############",
      "copy: cycles=2, assigned: cycles=1, own: cycles=0",
  } + kTableHead + Shapes{
      // Units of the caller's own have no row; a block never started shows 0.0 / 0.
      "ODTTeskPCS|        2|############|############|#############| 1|: resumed",
      "ODTTeskPCS|        3|############|############|#############| 1|: stopped with 3",
      "ODTTeskPCS|        0|       0.000|       0.000|         -nan| 1|: never started",
  })));
}

TEST(CounterUnits, TimeWithoutPrintingWhenBlocksAreOff) {
  ChildResult const run = RunScenario("unit-calls", {{"KorSysPCSActivationLevel", "1"}});
  EXPECT_TRUE(run.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(run.out, Measured({
      kStatistics,
      "cycles=3",
      "own: cycles=0 average=0.0 cpu>=0:1",
      "copy: cycles=2, assigned: cycles=1, own: cycles=0",
  })));
}

TEST(CounterBlocks, EventFormJoinsTheNames) {
  Shapes const table = kTableHead + Shapes{
      "ODTTeskPCS|        1|############|############|#############| 1|: .",
      "ODTTeskPCS|        1|############|############|#############| 1|: first.",
      "ODTTeskPCS|        1|############|############|#############| 1|: .second",
      "ODTTeskPCS|        1|############|############|#############| 1|: Orders.Place",
  };
  ChildResult const run = RunScenario("event-form", {{"YAL_PCS", "YES"}});
  EXPECT_TRUE(run.ExitedWith(0));
  // Without KOR_PCS_EVENTS the foundation refuses events; the blocks time all the same.
  EXPECT_TRUE(LinesMatch(run.out, Measured(Shapes{
      "begin: negative, handle=-1",
      kBlocks,
      "ODTTeskPCS|Orders.Place                                    |        1|cpu=############|elps=#############|avg=#############",
      "ODTTeskPCS|.second                                         |        1|cpu=############|elps=#############|avg=#############",
      "ODTTeskPCS|first.                                          |        1|cpu=############|elps=#############|avg=#############",
      "ODTTeskPCS|.                                               |        1|cpu=############|elps=#############|avg=#############",
  } + table)));
}

// A copy shares the block's unit, so its end stops "outer"; it must not end
// the nesting too: "inner" still nests into "outer", "after" does not.
TEST(CounterBlocks, ACopyThatEndsLeavesTheNestingAlone) {
  ChildResult const run = RunScenario("copy-nesting", {{"YAL_PCS", "YES"}});
  EXPECT_TRUE(run.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(run.out, Measured(Shapes{
      kBlocks,
      "ODTTeskPCS|outer                                           |        1|cpu=############|elps=#############|avg=#############",
      "ODTTeskPCS|inner                                           |        1|cpu=############|elps=#############|avg=#############",
      "ODTTeskPCS|after                                           |        1|cpu=############|elps=#############|avg=#############",
  } + kTableHead + Shapes{
      "ODTTeskPCS|        1|############|############|#############| 1|: after",
      "ODTTeskPCS|        1|############|############|#############| 2| : inner",
      "ODTTeskPCS|        1|############|############|#############| 1|: outer",
  })));
}

// Elapsed times are finer than whole milliseconds: a wait of 0.3 ms shows
// as at least that, and not as a whole number.
TEST(CounterBlocks, ElapsedTimeIsFinerThanAMillisecond) {
  ChildResult const run = RunScenario("short-wait", {{"YAL_PCS", "YES"}});
  EXPECT_TRUE(run.ExitedWith(0));
  std::smatch match;
  ASSERT_TRUE(std::regex_search(run.out, match, std::regex(R"(\|short wait +\| +1\|cpu= *[0-9.]+\|elps= *([0-9.]+)\|)")))
      << run.out;
  double const elapsed = std::stod(match[1].str());
  EXPECT_GE(elapsed, 0.3);
  EXPECT_NE(elapsed, std::floor(elapsed));
}

// Run under AddressSanitizer too: the blocks that end after the exit hook
// must not reach the units it released.
TEST(CounterExitHook, DetachesOpenBlocksAndCreatesAgain) {
  ChildResult const run = RunScenario("exit-hook", {{"YAL_PCS", "YES"}});
  EXPECT_TRUE(run.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(run.out, Measured(Shapes{
      kBlocks,
      "ODTTeskPCS|x.done                                          |        1|cpu=############|elps=#############|avg=#############",
      "calling exit",
  } + kTableHead + Shapes{
      // exit() inside a block: it never ends, its unit still has its row.
      "ODTTeskPCS|        0|       0.000|       0.000|         -nan| 2| : inside exit",
      "ODTTeskPCS|        1|############|############|#############| 2| : x.done",
      "ODTTeskPCS|        0|       0.000|       0.000|         -nan| 1|: open.atexit",
      "after the hook: active=0",
      // The open block and its copy lost their unit: they act as ended blocks.
      "open block: unit=null cycles=0 cpu=0.0 average=0.0",
      "after start and stop: cycles=0",
      "open blocks ended",
      // A block after the hook creates a new manager, which announces itself
      // again; its unit was made before that, under the active rule: level 0.
      kBlocks,
      "ODTTeskPCS|late                                            |        1|cpu=############|elps=#############|avg=#############",
      "get: isActive=1",
  } + kTableHead + Shapes{
      "ODTTeskPCS|        1|############|############|#############| 0|: late",
  })));
}

TEST(CounterExitHook, ReleasesSilentlyWhenBlocksAreOff) {
  ChildResult const run = RunScenario("exit-hook", {});
  EXPECT_TRUE(run.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(run.out, Measured({
      "calling exit",
      "after the hook: active=0",
      "open block: unit=null cycles=0 cpu=0.0 average=0.0",
      "after start and stop: cycles=0",
      "open blocks ended",
      "get: isActive=0",
  })));
}

}  // namespace
