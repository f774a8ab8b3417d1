// Files that cannot be written as asked: special files without a reader, a
// full disk, a process started with its standard output closed, a channel
// written after its destructor.
#include <gtest/gtest.h>

#include <string>

#include "ChildProcess.h"
#include "LineMatch.h"
#include "TempFile.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A channel destroyed before a later destructor writes on it: the lines go
// to its file with the "<deleted>" header, and no freed memory is touched.
TEST(FileFaults, AChannelWrittenAfterItsDestructor) {
  TempFile const file("ending.trace");
  ChildOptions options({RELIABILITY_PROGRAM_FILE, "write-after-destructor", file.Path()});
  options.set = {{"KOR_TRACE", "Ending"}};
  ASSERT_TRUE(RunChild(options).ExitedWith(0));
  EXPECT_TRUE(LinesMatch(file.Read(), {Exact("Ending           before the end"),
                                       Exact("<deleted>after the channel's end")}));
}

// A trace file that cannot be opened (its directory is missing): the lines
// go to standard error, whole.
TEST(FileFaults, AChannelWhoseFileCannotBeOpenedWritesToStandardError) {
  TempFile const file("no-such-directory");
  ChildOptions options({RELIABILITY_PROGRAM_FILE, "channel-file", file.Path() + "/channel.trace"});
  options.set = {{"KOR_TRACE", "ToFile"}};
  options.captureError = true;
  ChildResult const child = RunChild(options);
  EXPECT_TRUE(child.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(child.err, {Exact("ToFile           a line")}));
}

// Started with standard output closed, the report file must not take its
// place: trace and counter lines written to standard output are lost, not
// written into the report or the events file.
TEST(FileFaults, ClosedStandardOutputIsNotTakenByAFile) {
  TempFile const report("closed-stdout.report");
  TempFile const events("closed-stdout.json");
  ChildOptions options({RELIABILITY_PROGRAM_FILE, "brackets", "2"});
  options.outputClosed = true;
  options.set = {{"KOR_TRACE", "Brackets"}, {"ZUX_TRACE_REPORT", report.Path()}, {"YAL_PCS", "YES"},
                 {"KOR_PCS_EVENTS", events.Path()}};
  ASSERT_TRUE(RunChild(options).ExitedWith(0));
  EXPECT_TRUE(LinesMatch(report.Read(), {Exact("_ZUX Trace [Inactive] : TeskInfo"),
                                         Exact("_ZUX Trace            : Brackets"), Exact("Brackets}"),
                                         Exact("Brackets}"), Exact("Total trace number = 2")}));
  std::string const timeline = events.Read();
  EXPECT_EQ(timeline.rfind("{\"traceEvents\":[", 0), 0u) << timeline;
  EXPECT_NE(timeline.find("\"name\":\"Brackets.Block\""), std::string::npos) << timeline;
  EXPECT_EQ(timeline.find("ODTTeskPCS"), std::string::npos) << timeline;
}

#if !defined(_WIN32)
// POSIX only: FIFOs, /dev/full and file size limits are POSIX files and limits.

class SpecialFiles : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mkfifo(_fifo.Path().c_str(), 0600), 0); }

  TempFile const _fifo{"reader.fifo"};
};

// No reader: the file counts as one that cannot be opened, at once.
TEST_F(SpecialFiles, AFifoWithoutAReaderIsRefusedAtOnce) {
  struct Case {
    char const* label;
    Variables set;
    std::vector<std::string> scenario;
  };
  std::vector<Case> const cases = {
      {"report", {{"ZUX_TRACE_REPORT", _fifo.Path()}}, {"brackets", "1"}},
      {"events", {{"KOR_PCS_EVENTS", _fifo.Path()}}, {"events"}},
      {"channel", {{"KOR_TRACE", "ToFile"}}, {"channel-file", _fifo.Path()}},
  };
  for (Case const& c : cases) {
    std::vector<std::string> command = {RELIABILITY_PROGRAM_FILE};
    command.insert(command.end(), c.scenario.begin(), c.scenario.end());
    ChildOptions options(command);
    options.set = c.set;
    options.captureError = true;
    ChildResult const child = RunChild(options);
    EXPECT_TRUE(child.ExitedWith(0)) << c.label;
  }
}

// With a reader, as ZUX_TRACE_REPORT=>(cat) gives, the report goes to it.
TEST_F(SpecialFiles, AFifoWithAReaderGetsTheReport) {
  int const reader = open(_fifo.Path().c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ChildOptions options({RELIABILITY_PROGRAM_FILE, "brackets", "1"});
  options.set = {{"ZUX_TRACE_REPORT", _fifo.Path()}, {"KOR_TRACE", "Brackets"}};
  ASSERT_TRUE(RunChild(options).ExitedWith(0));
  std::string report;
  char buffer[4096];
  for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(got));
  close(reader);
  EXPECT_TRUE(LinesMatch(report, {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace            : Brackets"),
                                  Exact("Brackets}"), Exact("Total trace number = 2")}));
}

// A file that takes nothing: said once on standard error, with the path
// and the reason; the program goes on and ends well.
TEST(FullDisk, AFileThatTakesNothingIsReportedOnce) {
  ChildOptions options({RELIABILITY_PROGRAM_FILE, "brackets", "50"});
  options.set = {{"ZUX_TRACE_REPORT", "/dev/full"}};
  options.captureError = true;
  ChildResult const child = RunChild(options);
  EXPECT_TRUE(child.ExitedWith(0));
  EXPECT_TRUE(LinesMatch(child.err, {Exact("PLMTeskBasTrace: cannot write /dev/full: No space left on device; "
                                           "its later output may be lost")}));
}

// A file that fills up in the middle of a line keeps whole lines only: the
// part of the line that fitted is cut back, and the next lines that do not
// fit are not glued to it. With room for a few lines only, and with room for
// more than the first space that a mapped report reserves.
TEST(FullDisk, AReportThatFillsUpKeepsWholeLines) {
  struct Case {
    int kilobytes;
    char const* brackets;
  };
  for (Case const c : {Case{1, "200"}, Case{100, "15000"}}) {
    TempFile const report("full.report");
    // The file may grow to so many kilobytes, and the signal of a file
    // grown past it is ignored, so that the writes fail as on a full disk.
    std::string const command =
        "trap '' XFSZ; ulimit -f " + std::to_string(c.kilobytes) + "; exec \"$0\" \"$@\"";
    ChildOptions options({"/bin/sh", "-c", command, RELIABILITY_PROGRAM_FILE, "brackets", c.brackets});
    options.set = {{"ZUX_TRACE_REPORT", report.Path()}, {"KOR_TRACE", "Brackets"}};
    options.captureError = true;
    ChildResult const child = RunChild(options);
    EXPECT_TRUE(child.ExitedWith(0)) << c.kilobytes;
    std::string const written = report.Read();
    ASSERT_FALSE(written.empty());
    EXPECT_LE(written.size(), 1024u * c.kilobytes);
    EXPECT_EQ(written.back(), '\n');
    Lines expected = {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace            : Brackets")};
    std::size_t const lines = SplitLines(written).size();
    for (std::size_t i = 2; i < lines; ++i) expected.push_back(Exact("Brackets}"));
    EXPECT_TRUE(LinesMatch(written, expected)) << c.kilobytes;
    EXPECT_TRUE(LinesMatch(child.err, {Like("PLMTeskBasTrace: cannot write .*full.report: .*; its later output may be lost")}))
        << c.kilobytes;
  }
}
#endif

}  // namespace
