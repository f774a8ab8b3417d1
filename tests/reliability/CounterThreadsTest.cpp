// Counter blocks opened on many threads at once: every cycle counted, the
// blocks of each thread nested into that thread's blocks alone, and the
// lines whole.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "PLMTeskPCS.h"
#include "ThreadedWriters.h"

namespace {

constexpr int kBlocks = 200;

// The test's process is its own: the manager is created by this test's
// first block, after the switch is set.
TEST(CounterThreads, BlocksNestPerThreadAndCountEveryCycle) {
  setenv("YAL_PCS", "YES", 1);
  std::string const path = testing::TempDir() + "plmtesk_" + std::to_string(getpid()) + "_counters.stdout";
  std::fflush(stdout);
  int const saved = dup(STDOUT_FILENO);
  std::FILE* const capture = std::fopen(path.c_str(), "w");
  ASSERT_NE(capture, nullptr);
  dup2(fileno(capture), STDOUT_FILENO);
  OnThreads([](int /*thread*/) {
    for (int i = 0; i < kBlocks; ++i) {
      PLMTeskPCS outer("outer", 0);
      PLMTeskPCS inner("inner", 0);
      // A copy shares the unit but leaves the nesting alone.
      PLMTeskPCS copy(inner);
    }
  });
  PLMTeskPCSManager::synthese(0);
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  std::fclose(capture);

  std::string const stop = "ODTTeskPCS\\|(inner|outer) +\\|        1\\|cpu= +[0-9.]+\\|elps= +[0-9.]+\\|avg= +[0-9.]+";
  std::string const innerRow = "ODTTeskPCS\\|        1\\|.*\\| 2\\| : inner";
  std::string const outerRow = "ODTTeskPCS\\|        1\\|.*\\| 1\\|: outer";
  LineCounts const counts = CountLines(LinesOf(path), {"ODTTeskPCS Blocks     : ACTIVATED", stop, "ODTTeskPCS\\|Synthese",
                                                       "ODTTeskPCS\\|cycles.*", "ODTTeskPCS\\|---.*", innerRow,
                                                       outerRow});
  EXPECT_EQ(counts.counts.count("unmatched"), 0u) << (counts.unmatched.empty() ? "" : counts.unmatched[0]);
  EXPECT_EQ(counts[stop], 2 * kThreads * kBlocks);
  EXPECT_EQ(counts[innerRow], kThreads * kBlocks);
  EXPECT_EQ(counts[outerRow], kThreads * kBlocks);
  std::remove(path.c_str());
}

}  // namespace
