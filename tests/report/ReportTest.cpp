// The report file of ZUX_TRACE_REPORT, ZUX_TRACE_TIME and ZUX_TRACE_SOURCE:
// each case runs report_program with its own environment and compares the
// whole report. CPU figures are matched by pattern, everything else exactly.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "ReportProcess.h"

namespace {

// The channels of report_program that KOR_TRACE activates; Level5 is active
// but above its show level.
char const kActivation[] = "KOR_TRACE=Active,Level5:5,Long,NullName";

// "= %7.0f" of a bracket that certainly took time, and the end of a bracket
// that may or may not have.
std::string const kFigure = R"(= [ 0-9]{6}[0-9])";
std::string const kFigureOrBrace = "(\\}|" + kFigure + ")";
// "%10ld %10.3f": a row's total and average.
std::string const kRowFigures = R"( [ 0-9]{9}[0-9] [ 0-9]{5}[0-9]\.[0-9]{3})";

std::vector<Line> ProfilingBlock(int records, int calls, std::string const& head, std::vector<std::string> const& rows) {
  std::vector<Line> block = {
      Exact("=== Start of Profiling information ==="),
      Exact("Functions/Methods number = " + std::to_string(records)),
      Exact("Functions/Methods calls  = " + std::to_string(calls)),
      Like(R"(Total CPU time           = [ 0-9]{9}[0-9] msec)"),
      Exact(""),
      Exact(head),
  };
  for (std::string const& row : rows) block.push_back(Like(Literal(row) + kRowFigures));
  block.push_back(Exact("=== End of Profiling information ==="));
  return block;
}

class ReportTest : public testing::Test {
 protected:
  ReportTest() {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    std::string const base = testing::TempDir() + "plmtesk_report_" + std::to_string(getpid()) + "_" + name;
    _report = base + ".report";
    _out = base + ".out";
    std::remove(_report.c_str());
  }
  ~ReportTest() override {
    std::remove(_report.c_str());
    std::remove(_out.c_str());
  }

  // Runs a scenario that must end normally.
  Outcome Run(std::string const& scenario, std::vector<std::string> variables) {
    for (std::string& variable : variables) {
      size_t const at = variable.find("{report}");
      if (at != std::string::npos) variable.replace(at, 8, _report);
    }
    variables.push_back(kActivation);
    Outcome outcome = RunProgram({scenario}, variables, _out);
    EXPECT_TRUE(outcome.exited && outcome.exitCode == 0) << scenario << " ended with signal " << outcome.signal;
    return outcome;
  }

  std::string Report() const { return ReadFile(_report); }

  std::string _report;
  std::string _out;
};

// --- The switches -----------------------------------------------------------

enum class Shape { kNoFile, kCoverage, kCoverageAndProfiling, kProfilingOnly };

struct SwitchCase {
  char const* name;
  std::vector<std::string> variables;
  Shape shape;
  bool timing;
};

void PrintTo(SwitchCase const& c, std::ostream* out) { *out << c.name; }

class ReportSwitches : public ReportTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(ReportSwitches, BracketsScenario) {
  SwitchCase const& c = GetParam();
  Outcome const outcome = Run("brackets", c.variables);

  // Closing brackets on the trace show CPU times exactly when timing is on.
  std::string const close = c.timing ? R"(\} cpu=\[[0-9]+\])" : R"(\})";
  ExpectLines(outcome.out, {Exact("Active           Outer() {"), Exact("Active           : Inner() {"),
                            Like("Active           : " + close), Like("Active           " + close)});

  if (c.shape == Shape::kNoFile) {
    EXPECT_FALSE(FileExists(_report));
    return;
  }
  std::vector<Line> expected;
  if (c.shape != Shape::kProfilingOnly) {
    std::string const end = c.timing ? kFigure : R"(\})";
    expected = {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace            : Active"),
                Exact("_ZUX Trace [Inactive] : Hidden"),
                Like("Active" + end),  // Inner, which burns 15 ms
                Like("Active" + end),  // Outer, around it
                Like("Hidden" + (c.timing ? kFigureOrBrace : end))};
  }
  expected.push_back(Exact("Total trace number = 3"));
  if (c.shape != Shape::kCoverage) {
    Add(expected, ProfilingBlock(3, 3, "Trace  Function/Method [number] Total CPU  Average",
                                 {"Hidden Quiet           [     1]", "Active Inner           [     1]",
                                  "Active Outer           [     1]"}));
  }
  ExpectLines(Report(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReportSwitches,
    testing::Values(SwitchCase{"Nothing", {}, Shape::kNoFile, false},
                    SwitchCase{"ReportOnly", {"ZUX_TRACE_REPORT={report}"}, Shape::kCoverage, false},
                    SwitchCase{"ReportAndTime", {"ZUX_TRACE_REPORT={report}", "ZUX_TRACE_TIME=1"},
                               Shape::kCoverageAndProfiling, true},
                    SwitchCase{"ReportAndEmptyTime", {"ZUX_TRACE_REPORT={report}", "ZUX_TRACE_TIME="},
                               Shape::kCoverageAndProfiling, true},
                    SwitchCase{"NoCoverage", {"ZUX_TRACE_REPORT={report}", "ZUX_TRACE_TIME=NoCoverage"},
                               Shape::kProfilingOnly, true},
                    SwitchCase{"NoCoverageInLowerCase", {"ZUX_TRACE_REPORT={report}", "ZUX_TRACE_TIME=nocoverage"},
                               Shape::kCoverageAndProfiling, true},
                    SwitchCase{"NoCoverageWithBlank", {"ZUX_TRACE_REPORT={report}", "ZUX_TRACE_TIME=NoCoverage "},
                               Shape::kCoverageAndProfiling, true},
                    SwitchCase{"TimeWithoutReport", {"ZUX_TRACE_TIME=1"}, Shape::kNoFile, true},
                    SwitchCase{"NoCoverageWithoutReport", {"ZUX_TRACE_TIME=NoCoverage"}, Shape::kNoFile, true},
                    SwitchCase{"SourceOnly", {"ZUX_TRACE_SOURCE=1"}, Shape::kNoFile, false}),
    [](testing::TestParamInfo<SwitchCase> const& info) { return std::string(info.param.name); });

TEST_F(ReportTest, UnopenablePathIsAsIfAbsent) {
  std::string const unopenable = _report + ".missing/report";
  Outcome const outcome = Run("brackets", {"ZUX_TRACE_REPORT=" + unopenable, "ZUX_TRACE_TIME=1"});
  EXPECT_FALSE(FileExists(unopenable));
  // Timing still applies.
  ExpectLines(outcome.out, {Exact("Active           Outer() {"), Exact("Active           : Inner() {"),
                            Like(R"(Active           : \} cpu=\[[0-9]+\])"),
                            Like(R"(Active           \} cpu=\[[0-9]+\])")});
}

// --- Channel and coverage lines ----------------------------------------------

TEST_F(ReportTest, ChannelLinesFollowActivationAndShowWholeNames) {
  Run("channels", {"ZUX_TRACE_REPORT={report}"});
  ExpectLines(Report(), {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace            : Level5"),
                         Exact("_ZUX Trace            : AChannelNameOfTwentyNineChars"),
                         Exact("_ZUX Trace            : <deleted>"), Exact("Level5}"),
                         Exact("AChannelNameOfTwentyNineChars}"), Exact("<deleted>}"),
                         Exact("Total trace number = 4")});
}

// --- The profiling summary ---------------------------------------------------

struct Row {
  std::string name;
  int calls;
  long total;
  double average;
};

// The table rows of a summary, in order.
std::vector<Row> Rows(std::string const& report) {
  std::regex const row(R"(([^\n]*?) +\[ *([0-9]+)\] +(-?[0-9]+) +([0-9.]+)\n)");
  std::vector<Row> rows;
  for (std::sregex_iterator it(report.begin(), report.end(), row), end; it != end; ++it) {
    rows.push_back(Row{(*it)[1], std::stoi((*it)[2]), std::stol((*it)[3]), std::stod((*it)[4])});
  }
  return rows;
}

TEST_F(ReportTest, NarrowColumnsAndRowsByTotal) {
  Run("profile-narrow", {"ZUX_TRACE_REPORT={report}", "ZUX_TRACE_TIME=1"});
  std::string const report = Report();
  std::vector<Line> expected = {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace [Inactive] : Abc"),
                                Exact("_ZUX Trace [Inactive] : Xy"),        Like("Abc" + kFigure),
                                Like("Abc" + kFigureOrBrace),              Like("Abc" + kFigureOrBrace),
                                Like("Abc" + kFigureOrBrace),              Like("Xy" + kFigure),
                                Exact("Total trace number = 3")};
  // Columns of 5 and 15 at least; one row for a repeated function (its name
  // matched by content), one per channel for the same function; smallest
  // total first.
  Add(expected, ProfilingBlock(3, 5, "Trace Function/Method [number] Total CPU  Average",
                               {"Abc   Short           [     3]", "Xy    Short           [     1]",
                                "Abc   Longer          [     1]"}));
  ExpectLines(report, expected);

  std::vector<Row> const rows = Rows(report);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_GE(rows[1].total, 10);
  EXPECT_GE(rows[2].total, 20);
  for (Row const& row : rows) {
    // The total truncated, the average of the calls with three decimals.
    EXPECT_NEAR(row.average * row.calls, static_cast<double>(row.total), 1.0) << row.name;
  }
  std::smatch total;
  ASSERT_TRUE(std::regex_search(report, total, std::regex(R"(Total CPU time += +([0-9]+) msec)")));
  EXPECT_GE(std::stol(total[1]), 30);
}

TEST_F(ReportTest, WideFunctionNameAndSamplesWithoutChannel) {
  Run("profile-wide", {"ZUX_TRACE_REPORT={report}", "ZUX_TRACE_TIME=1"});
  std::vector<Line> expected = {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace [Inactive] : Abc"),
                                Exact("_ZUX Trace            : <deleted>"), Like("Abc" + kFigureOrBrace),
                                Like("Abc" + kFigure),                     Exact("_ZUX Trace [Inactive] : Gone"),
                                Like("<deleted>" + kFigureOrBrace),        Like("<deleted>" + kFigure),
                                Exact("Total trace number = 4")};
  // The destroyed channel and the channel without a name both file under
  // "<none>", so their samples share one row.
  Add(expected, ProfilingBlock(3, 4, "Trace  Function/Method                [number] Total CPU  Average",
                               {"Abc    AFunctionNameOfThirtyCharacter [     1]",
                                "Abc    Short                          [     1]",
                                "<none> Orphan                         [     2]"}));
  ExpectLines(Report(), expected);
}

TEST_F(ReportTest, NamesOfAnyLengthGiveWholeRows) {
  Run("profile-huge", {"ZUX_TRACE_REPORT={report}", "ZUX_TRACE_TIME=1"});
  std::string const channel(800, 'C');
  std::string const function(300, 'f');
  std::vector<Line> expected = {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace [Inactive] : " + channel),
                                Like(channel + kFigureOrBrace), Like(channel + kFigure),
                                Exact("Total trace number = 2")};
  Add(expected, ProfilingBlock(2, 2,
                               "Trace" + std::string(795, ' ') + " Function/Method" + std::string(285, ' ') +
                                   " [number] Total CPU  Average",
                               {channel + " Short" + std::string(295, ' ') + " [     1]",
                                channel + " " + function + " [     1]"}));
  ExpectLines(Report(), expected);
}

// --- Exit processing ---------------------------------------------------------

TEST_F(ReportTest, CleanupTwiceWritesTheExitPartOnce) {
  Run("cleanup-twice", {"ZUX_TRACE_REPORT={report}", "ZUX_TRACE_TIME=1"});
  std::vector<Line> expected = {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace            : Active"),
                                Like("Active" + kFigureOrBrace), Exact("Total trace number = 2")};
  Add(expected, ProfilingBlock(1, 1, "Trace  Function/Method [number] Total CPU  Average",
                               {"Active Before          [     1]"}));
  ExpectLines(Report(), expected);
}

TEST_F(ReportTest, KilledProcessKeepsItsCoverageLines) {
  std::vector<std::string> variables = {"ZUX_TRACE_REPORT=" + _report, kActivation};
  Outcome const outcome = RunProgram({"killed-brackets"}, variables, _out);
  EXPECT_EQ(outcome.signal, SIGKILL);
  ExpectLines(Report(), {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace            : Active"),
                         Exact("Active}"), Exact("Active}")});
}

TEST_F(ReportTest, KilledProcessKeepsEveryCompleteLineOfAFile) {
  Outcome const outcome = RunProgram({"killed-file", _report}, {}, _out);
  EXPECT_EQ(outcome.signal, SIGKILL);
  // The unfinished line was still held back when the process died.
  EXPECT_EQ(Report(), "first line\nsecond line\n");
}

}  // namespace
