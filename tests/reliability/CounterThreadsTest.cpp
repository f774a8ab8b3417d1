// Counter blocks opened on many threads at once: every cycle counted, the
// blocks of each thread nested into that thread's blocks alone (a copied
// block leaving the nesting alone), and the lines whole.
#include <gtest/gtest.h>

#include <string>

#include "ChildProcess.h"
#include "LineMatch.h"
#include "ThreadedWriters.h"

namespace {

// What each of the eight threads of reliability_program opens.
constexpr int kBlocks = 300;

TEST(CounterThreads, BlocksNestPerThreadAndCountEveryCycle) {
  ChildOptions options({RELIABILITY_PROGRAM_FILE, "counter-threads"});
  options.set = {{"YAL_PCS", "YES"}};
  ChildResult const child = RunChild(options);
  ASSERT_TRUE(child.ExitedWith(0));

  std::string const stop = "ODTTeskPCS\\|(inner|outer) +\\|        1\\|cpu= +[0-9.]+\\|elps= +[0-9.]+\\|avg= +[0-9.]+";
  std::string const innerRow = "ODTTeskPCS\\|        1\\|.*\\| 2\\| : inner";
  std::string const outerRow = "ODTTeskPCS\\|        1\\|.*\\| 1\\|: outer";
  LineCounts const counts =
      CountLines(SplitLines(child.out), {"ODTTeskPCS Blocks     : ACTIVATED", stop, "ODTTeskPCS\\|Synthese",
                                         "ODTTeskPCS\\|cycles.*", "ODTTeskPCS\\|---.*", innerRow, outerRow});
  EXPECT_EQ(counts["unmatched"], 0) << (counts.unmatched.empty() ? "" : counts.unmatched[0]);
  EXPECT_EQ(counts[stop], 2 * kThreads * kBlocks);
  EXPECT_EQ(counts[innerRow], kThreads * kBlocks);
  EXPECT_EQ(counts[outerRow], kThreads * kBlocks);
}

}  // namespace
