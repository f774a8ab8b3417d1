// Channels written from many threads at once: every line whole, once, with
// its own header, and the indentation back where it started.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ChildProcess.h"
#include "LineMatch.h"
#include "PLMTeskTrace.h"
#include "TempFile.h"
#include "ThreadedWriters.h"

namespace {

// What each of the eight writers of reliability_program writes.
constexpr int kLines = 300;
// "Threads" in its 17-character name column.
constexpr char kHeader[] = "Threads          ";

void WriteFromThreads(PLMTeskTrace& trace) {
  OnThreads([&](int thread) {
    for (int line = 0; line < kLines; ++line) {
      PLMTeskTraceStep step(&trace, "Work");
      trace << "thread " << thread << " line " << line;
      trace << endl;
      trace.printf("printf %d %d\n", thread, line);
    }
  });
}

// Lines, printf output and brackets of every thread, each line once.
std::map<std::string, int> ExpectedTexts() {
  std::map<std::string, int> expected = {{"Work() {", kThreads * kLines}, {"}", kThreads * kLines}};
  for (int thread = 0; thread < kThreads; ++thread) {
    for (int line = 0; line < kLines; ++line) {
      std::string const id = std::to_string(thread) + " " + std::to_string(line);
      expected["thread " + std::to_string(thread) + " line " + std::to_string(line)] = 1;
      expected["printf " + id] = 1;
    }
  }
  return expected;
}

TEST(ChannelThreads, LinesStayWholeInAFile) {
  TempFile const file("threads.trace");
  {
    PLMTeskTrace trace("Threads", "Threads", file.Path().c_str(), 1, KorTraModeBuffered);
    WriteFromThreads(trace);
    // Every bracket closed: the indentation is back to none.
    trace << "after" << endl;
  }
  std::vector<std::string> lines = SplitLines(file.Read());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Threads          after");
  lines.pop_back();
  EXPECT_EQ(TextsAfterHeader(lines, kHeader), ExpectedTexts());
}

TEST(ChannelThreads, LinesStayWholeOnStandardOutput) {
  ChildResult const child = RunChild({{RELIABILITY_PROGRAM_FILE, "threads-stdout"}});
  ASSERT_TRUE(child.ExitedWith(0));
  EXPECT_EQ(TextsAfterHeader(SplitLines(child.out), kHeader), ExpectedTexts());
}

}  // namespace
