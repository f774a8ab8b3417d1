// Channels written from many threads at once: every line whole, once, with
// its own header, and the indentation back where it started.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "PLMTeskTrace.h"
#include "ThreadedWriters.h"

namespace {

constexpr int kLines = 300;
// "Threads" in its 17-character name column.
constexpr char kHeader[] = "Threads          ";

std::string ScratchPath(char const* tag) {
  return testing::TempDir() + "plmtesk_" + std::to_string(getpid()) + "_" + tag;
}

// Lines, printf output and brackets from every thread, in pieces.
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

void ExpectWholeLines(std::vector<std::string> const& lines) {
  std::map<std::string, int> expected = {{"Work() {", kThreads * kLines}, {"}", kThreads * kLines}};
  for (int thread = 0; thread < kThreads; ++thread) {
    for (int line = 0; line < kLines; ++line) {
      std::string const id = std::to_string(thread) + " " + std::to_string(line);
      expected["thread " + std::to_string(thread) + " line " + std::to_string(line)] = 1;
      expected["printf " + id] = 1;
    }
  }
  EXPECT_EQ(TextsAfterHeader(lines, kHeader), expected);
}

TEST(ChannelThreads, LinesStayWholeInAFile) {
  std::string const path = ScratchPath("threads.trace");
  std::remove(path.c_str());
  {
    PLMTeskTrace trace("Threads", "Threads", path.c_str(), 1, KorTraModeBuffered);
    WriteFromThreads(trace);
    // Every bracket closed: the indentation is back to none.
    trace << "after" << endl;
  }
  std::vector<std::string> lines = LinesOf(path);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Threads          after");
  lines.pop_back();
  ExpectWholeLines(lines);
  std::remove(path.c_str());
}

TEST(ChannelThreads, LinesStayWholeOnStandardOutput) {
  std::string const path = ScratchPath("threads.stdout");
  std::fflush(stdout);
  int const saved = dup(STDOUT_FILENO);
  std::FILE* const capture = std::fopen(path.c_str(), "w");
  ASSERT_NE(capture, nullptr);
  dup2(fileno(capture), STDOUT_FILENO);
  {
    PLMTeskTrace trace("Threads", "Threads", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
    WriteFromThreads(trace);
  }
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  std::fclose(capture);
  ExpectWholeLines(LinesOf(path));
  std::remove(path.c_str());
}

}  // namespace
