// File destinations of the foundation's trace channel: the channels collect
// the pieces of their lines before the C runtime gets them, which must not
// change what reaches the file, nor when a flushed line does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "KorTrace.h"
#include "LineMatch.h"
#include "TempFile.h"

namespace {

class TraceDestination : public testing::Test {
 protected:
  TempFile const _file{"kortrace.trace"};
  char const* const _path = _file.Path().c_str();
};

TEST_F(TraceDestination, ChannelsSharingAFileKeepTheOrderOfTheirPieces) {
  std::string const longText(3000, 'x');  // longer than what a channel collects
  {
    KorTrace first("First", nullptr, KorTraModeBuffered, _path, 1024);
    KorTrace second("Second", nullptr, KorTraModeBuffered, _path, 1024);
    first.TraPut(2, "a");
    second.TraPut(2, "b", 12);
    first.TraPut(2, longText.c_str());
    second.TraPut(2, "", -7L);
    first.TraPut(2, "\n");
    second.TraPut(2, "c=", 4294967295UL);
    first.TraPut(2, "");
    second.TraPut(2, nullptr);
  }
  EXPECT_EQ(_file.Read(), WithLineEnds("ab12" + longText + "-7\nc=4294967295"));
}

TEST_F(TraceDestination, FlushedLinesReachTheFileWhileTheChannelLives) {
  KorTrace trace("Flushed", nullptr, KorTraModeFlushLines, _path, 1024);
  trace.TraPut(2, "first ");
  trace.TraPut(2, "line", 1);
  trace.TraPut(2, "\n");
  EXPECT_EQ(_file.Read(), WithLineEnds("first line1\n"));
  trace.TraPut(2, "second line\n");
  EXPECT_EQ(_file.Read(), WithLineEnds("first line1\nsecond line\n"));
}

TEST_F(TraceDestination, FlushHandsOnTheCollectionAndTheUnfinishedLine) {
  KorTrace trace("Collected", nullptr, KorTraModeBuffered, _path, 1024);
  trace.TraPut(2, "whole line\n");
  trace.TraPut(2, "start");
  EXPECT_EQ(_file.Read(), "");
  trace.TraFlush();
  EXPECT_EQ(_file.Read(), WithLineEnds("whole line\nstart"));
  // The rest of the line follows its start, and nothing is left to flush.
  trace.TraPut(2, " end\n");
  trace.TraFlush();
  trace.TraFlush();
  EXPECT_EQ(_file.Read(), WithLineEnds("whole line\nstart end\n"));
}

TEST_F(TraceDestination, AChannelNeverDestroyedIsWrittenAtExit) {
  EXPECT_EXIT(
      {
        // Kept in a static, so that a leak checker sees it still reachable.
        static KorTrace* leaked = new KorTrace("Leaked", nullptr, KorTraModeBuffered, _path, 1024);
        leaked->TraPut(2, "complete line\n");
        leaked->TraPut(2, "unfinished");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(_file.Read(), WithLineEnds("complete line\nunfinished"));
}

// The unfinished line of a thread is handed on when the thread ends, before
// the channel goes.
TEST_F(TraceDestination, AThreadsUnfinishedLineIsHandedOnWhenItEnds) {
  {
    KorTrace trace("Threads", nullptr, KorTraModeBuffered, _path, 1024);
    std::thread([&trace] {
      trace.TraPut(2, "complete line\n");
      trace.TraPut(2, "unfinished");
    }).join();
  }
  EXPECT_EQ(_file.Read(), WithLineEnds("complete line\nunfinished"));
}

}  // namespace
