// The report file of ZUX_TRACE_REPORT, ZUX_TRACE_TIME and ZUX_TRACE_SOURCE:
// each case runs report_program with its own environment and compares the
// whole report. CPU figures are matched by pattern, everything else exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "LineMatch.h"
#include "TempFile.h"

namespace {

// The channels of report_program that KOR_TRACE activates; Level5 is active
// but above its show level.
std::pair<std::string, std::string> const kActivation = {"KOR_TRACE", "Active,Level5:5,Long,NullName"};

// ZUX_TRACE_REPORT naming the report file of the test.
std::pair<std::string, std::string> const kReportFile = {"ZUX_TRACE_REPORT", "{report}"};

// "= %7.0f" of a bracket that certainly took time, and the end of a bracket
// that may or may not have.
std::string const kFigure = R"(= [ 0-9]{6}[0-9])";
std::string const kFigureOrBrace = "(\\}|" + kFigure + ")";
// "%10ld %10.3f": a row's total and average.
std::string const kRowFigures = R"( [ 0-9]{9}[0-9] [ 0-9]{5}[0-9]\.[0-9]{3})";

Lines ProfilingBlock(int records, int calls, std::string const& head, std::vector<std::string> const& rows) {
  Lines block = {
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

// report_program with `arguments` and an environment that is the test's own
// without the trace variables, plus `variables`.
ChildOptions Program(std::vector<std::string> const& arguments, Variables const& variables) {
  ChildOptions options{{REPORT_PROGRAM_FILE}};
  options.command.insert(options.command.end(), arguments.begin(), arguments.end());
  options.unset = {"KOR_TRACE", "ZUX_TRACE_REPORT", "ZUX_TRACE_TIME", "ZUX_TRACE_SOURCE"};
  options.set = variables;
  return options;
}

// Runs a scenario that waits to be killed, and kills it.
ChildResult RunAndKill(ChildOptions const& options) {
  ChildProcess child(options);
  EXPECT_TRUE(child.ReadUntil("waiting to be killed"));
  child.Kill();
  return child.Wait();
}

class ReportTest : public testing::Test {
 protected:
  // Runs a scenario that must end normally, "{report}" in a value standing
  // for the report's path.
  ChildResult Run(std::string const& scenario, Variables variables) {
    for (auto& variable : variables) {
      size_t const at = variable.second.find("{report}");
      if (at != std::string::npos) variable.second.replace(at, 8, _report.Path());
    }
    variables.push_back(kActivation);
    ChildResult run = RunChild(Program({scenario}, variables));
    EXPECT_TRUE(run.ExitedWith(0)) << scenario;
    return run;
  }

  std::string Report() const { return _report.Read(); }

  TempFile const _report{"report.txt"};
};

// --- The switches -----------------------------------------------------------

enum class Shape { kNoFile, kCoverage, kCoverageAndProfiling, kProfilingOnly };

struct SwitchCase {
  char const* name;
  Variables variables;
  Shape shape;
  bool timing;
};

void PrintTo(SwitchCase const& c, std::ostream* out) { *out << c.name; }

class ReportSwitches : public ReportTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(ReportSwitches, BracketsScenario) {
  SwitchCase const& c = GetParam();
  ChildResult const run = Run("brackets", c.variables);

  // Closing brackets on the trace show CPU times exactly when timing is on.
  std::string const close = c.timing ? R"(\} cpu=\[[0-9]+\])" : R"(\})";
  EXPECT_TRUE(LinesMatch(run.out, {Exact("Active           Outer() {"), Exact("Active           : Inner() {"),
                                   Like("Active           : " + close), Like("Active           " + close)}));

  if (c.shape == Shape::kNoFile) {
    EXPECT_FALSE(_report.Exists());
    return;
  }
  Lines expected;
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
    expected += ProfilingBlock(
        3, 3, "Trace  Function/Method [number] Total CPU  Average",
        {"Hidden Quiet           [     1]", "Active Inner           [     1]", "Active Outer           [     1]"});
  }
  EXPECT_TRUE(LinesMatch(Report(), expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReportSwitches,
    testing::Values(SwitchCase{"Nothing", {}, Shape::kNoFile, false},
                    SwitchCase{"ReportOnly", {kReportFile}, Shape::kCoverage, false},
                    SwitchCase{"ReportAndTime", {kReportFile, {"ZUX_TRACE_TIME", "1"}},
                               Shape::kCoverageAndProfiling, true},
                    SwitchCase{"ReportAndEmptyTime", {kReportFile, {"ZUX_TRACE_TIME", ""}},
                               Shape::kCoverageAndProfiling, true},
                    SwitchCase{"NoCoverage", {kReportFile, {"ZUX_TRACE_TIME", "NoCoverage"}},
                               Shape::kProfilingOnly, true},
                    SwitchCase{"NoCoverageInLowerCase", {kReportFile, {"ZUX_TRACE_TIME", "nocoverage"}},
                               Shape::kCoverageAndProfiling, true},
                    SwitchCase{"NoCoverageWithBlank", {kReportFile, {"ZUX_TRACE_TIME", "NoCoverage "}},
                               Shape::kCoverageAndProfiling, true},
                    SwitchCase{"TimeWithoutReport", {{"ZUX_TRACE_TIME", "1"}}, Shape::kNoFile, true},
                    SwitchCase{"NoCoverageWithoutReport", {{"ZUX_TRACE_TIME", "NoCoverage"}}, Shape::kNoFile, true},
                    SwitchCase{"SourceOnly", {{"ZUX_TRACE_SOURCE", "1"}}, Shape::kNoFile, false}),
    [](testing::TestParamInfo<SwitchCase> const& info) { return std::string(info.param.name); });

TEST_F(ReportTest, UnopenablePathIsAsIfAbsent) {
  std::string const unopenable = _report.Path() + ".missing/report";
  ChildResult const run = Run("brackets", {{"ZUX_TRACE_REPORT", unopenable}, {"ZUX_TRACE_TIME", "1"}});
  EXPECT_FALSE(std::filesystem::exists(unopenable));
  // Timing still applies.
  EXPECT_TRUE(LinesMatch(
      run.out, {Exact("Active           Outer() {"), Exact("Active           : Inner() {"),
                Like(R"(Active           : \} cpu=\[[0-9]+\])"), Like(R"(Active           \} cpu=\[[0-9]+\])")}));
}

// A report named outside ASCII, and outside any ANSI code page, is written
// where the variable says.
TEST(ReportPath, NamesOfAnyScript) {
  for (char const* tag : {"r\xC3\xA9p\xC3\xB6rt.report", "\xE6\x97\xA5\xE6\x9C\xAC.report"}) {
    TempFile const report(tag);
    ChildResult const run = RunChild(Program({"brackets"}, {kActivation, {"ZUX_TRACE_REPORT", report.Path()}}));
    EXPECT_TRUE(run.ExitedWith(0)) << tag;
    EXPECT_TRUE(LinesMatch(report.Read(), {Exact("_ZUX Trace [Inactive] : TeskInfo"),
                                           Exact("_ZUX Trace            : Active"),
                                           Exact("_ZUX Trace [Inactive] : Hidden"), Exact("Active}"),
                                           Exact("Active}"), Exact("Hidden}"), Exact("Total trace number = 3")}))
        << tag;
  }
}

// --- Channel and coverage lines ----------------------------------------------

TEST_F(ReportTest, ChannelLinesFollowActivationAndShowWholeNames) {
  Run("channels", {kReportFile});
  EXPECT_TRUE(LinesMatch(
      Report(), {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace            : Level5"),
                 Exact("_ZUX Trace            : AChannelNameOfTwentyNineChars"),
                 Exact("_ZUX Trace            : <deleted>"), Exact("Level5}"), Exact("AChannelNameOfTwentyNineChars}"),
                 Exact("<deleted>}"), Exact("Total trace number = 4")}));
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
  std::regex const row(R"((.*?) +\[ *([0-9]+)\] +(-?[0-9]+) +([0-9.]+))");
  std::vector<Row> rows;
  for (std::string const& line : SplitLines(report)) {
    std::smatch match;
    if (std::regex_match(line, match, row)) {
      rows.push_back(Row{match[1], std::stoi(match[2]), std::stol(match[3]), std::stod(match[4])});
    }
  }
  return rows;
}

TEST_F(ReportTest, NarrowColumnsAndRowsByTotal) {
  Run("profile-narrow", {kReportFile, {"ZUX_TRACE_TIME", "1"}});
  std::string const report = Report();
  Lines expected = {Exact("_ZUX Trace [Inactive] : TeskInfo"),
                    Exact("_ZUX Trace [Inactive] : Abc"),
                    Exact("_ZUX Trace [Inactive] : Xy"),
                    Like("Abc" + kFigure),
                    Like("Abc" + kFigureOrBrace),
                    Like("Abc" + kFigureOrBrace),
                    Like("Abc" + kFigureOrBrace),
                    Like("Xy" + kFigure),
                    Exact("Total trace number = 3")};
  // Columns of 5 and 15 at least; one row for a repeated function (its name
  // matched by content), one per channel for the same function; smallest
  // total first.
  expected += ProfilingBlock(
      3, 5, "Trace Function/Method [number] Total CPU  Average",
      {"Abc   Short           [     3]", "Xy    Short           [     1]", "Abc   Longer          [     1]"});
  EXPECT_TRUE(LinesMatch(report, expected));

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
  Run("profile-wide", {kReportFile, {"ZUX_TRACE_TIME", "1"}});
  Lines expected = {Exact("_ZUX Trace [Inactive] : TeskInfo"),
                    Exact("_ZUX Trace [Inactive] : Abc"),
                    Exact("_ZUX Trace            : <deleted>"),
                    Like("Abc" + kFigureOrBrace),
                    Like("Abc" + kFigure),
                    Exact("_ZUX Trace [Inactive] : Gone"),
                    Like("<deleted>" + kFigureOrBrace),
                    Like("<deleted>" + kFigure),
                    Exact("Total trace number = 4")};
  // The destroyed channel and the channel without a name both file under
  // "<none>", so their samples share one row.
  expected += ProfilingBlock(
      3, 4, "Trace  Function/Method                [number] Total CPU  Average",
      {"Abc    AFunctionNameOfThirtyCharacter [     1]", "Abc    Short                          [     1]",
       "<none> Orphan                         [     2]"});
  EXPECT_TRUE(LinesMatch(Report(), expected));
}

// Only the summary matters here: NoCoverage leaves a million coverage lines out.
TEST_F(ReportTest, CountColumnGrowsToTheLargestCount) {
  Run("profile-million", {kReportFile, {"ZUX_TRACE_TIME", "NoCoverage"}});
  std::vector<std::string> const lines = SplitLines(Report());
  ASSERT_EQ(lines.size(), 10u);
  // Which row has the larger total depends on the machine.
  std::string const row = R"(Abc   (Many            \[1000000\]|Once            \[      1\]))" + kRowFigures;
  EXPECT_TRUE(LinesMatch(std::vector<std::string>(lines.begin() + 6, lines.end()),
                         {Exact("Trace Function/Method [number ] Total CPU  Average"), Like(row), Like(row),
                          Exact("=== End of Profiling information ===")}));
  EXPECT_NE(lines[7].substr(0, 16), lines[8].substr(0, 16));
}

// A step's name may die with the step: the records keep copies.
// Coverage lines and samples both, each closing bracket reaching every
// record of the report.
TEST_F(ReportTest, StepNamesThatDieWithTheirStep) {
  Run("profile-dynamic-names", {kReportFile, {"ZUX_TRACE_TIME", "1"}});
  Lines expected = {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace [Inactive] : Abc")};
  for (int bracket = 0; bracket < 4; ++bracket) expected.push_back(Like("Abc" + kFigureOrBrace));
  expected.push_back(Exact("Total trace number = 2"));
  expected += ProfilingBlock(2, 4, "Trace Function/Method [number] Total CPU  Average", {});
  // Equal totals keep the order of the first samples; unequal ones do not.
  Line const row = Like("Abc   (Parse|Print)Dynamic    \\[     2\\]" + kRowFigures);
  expected.insert(expected.end() - 1, {row, row});
  EXPECT_TRUE(LinesMatch(Report(), expected));
}

TEST_F(ReportTest, NamesOfAnyLengthGiveWholeRows) {
  Run("profile-huge", {kReportFile, {"ZUX_TRACE_TIME", "1"}});
  std::string const channel(800, 'C');
  std::string const function(300, 'f');
  Lines expected = {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace [Inactive] : " + channel),
                    Like(channel + kFigureOrBrace), Like(channel + kFigure), Exact("Total trace number = 2")};
  expected += ProfilingBlock(
      2, 2,
      "Trace" + std::string(795, ' ') + " Function/Method" + std::string(285, ' ') + " [number] Total CPU  Average",
      {channel + " Short" + std::string(295, ' ') + " [     1]", channel + " " + function + " [     1]"});
  EXPECT_TRUE(LinesMatch(Report(), expected));
}

// --- Exit processing ---------------------------------------------------------

TEST_F(ReportTest, CleanupTwiceWritesTheExitPartOnce) {
  Run("cleanup-twice", {kReportFile, {"ZUX_TRACE_TIME", "1"}});
  Lines expected = {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace            : Active"),
                    Like("Active" + kFigureOrBrace), Exact("Total trace number = 2")};
  expected +=
      ProfilingBlock(1, 1, "Trace  Function/Method [number] Total CPU  Average", {"Active Before          [     1]"});
  EXPECT_TRUE(LinesMatch(Report(), expected));
}

TEST_F(ReportTest, KilledProcessKeepsItsCoverageLines) {
  ChildResult const run =
      RunAndKill(Program({"killed-brackets"}, {{"ZUX_TRACE_REPORT", _report.Path()}, kActivation}));
  EXPECT_TRUE(run.WasKilled());
  // A killed process leaves the report's reserved space after its lines.
  EXPECT_TRUE(LinesMatch(WithoutReservedSpace(Report()),
                         {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace            : Active"),
                          Exact("Active}"), Exact("Active}")}));
}

TEST_F(ReportTest, KilledProcessKeepsEveryCompleteLineOfAFile) {
  ChildResult const run = RunAndKill(Program({"killed-file", _report.Path()}, {}));
  EXPECT_TRUE(run.WasKilled());
  // The unfinished line was still held back when the process died.
  EXPECT_TRUE(LinesMatch(WithoutReservedSpace(Report()), {Exact("first line"), Exact("second line")}));
}

}  // namespace
