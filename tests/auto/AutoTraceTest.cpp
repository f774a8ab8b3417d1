// The brackets of PLMTeskAutoTrace: each case runs auto_program (or
// allocating_program), whose traced functions are compiled with
// -finstrument-functions, with an environment of its own, and compares its
// whole output and report.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "LineMatch.h"
#include "TempFile.h"

namespace {

// The brackets a thread keeps open at most.
constexpr int kMaxOpenBrackets = 256;

// The header of the channel "Auto" with `units` nesting units.
std::string Head(int units) {
  std::string head = "Auto             ";
  for (int i = 0; i < units; ++i) head += ": ";
  return head;
}

// The trace of nested brackets, given as the functions in the order of
// their calls, each after one blank per bracket around it:
// {"Outer()", " Inner()"} is Outer's opening line, Inner's opening and
// closing lines, and Outer's closing line.
Lines Brackets(std::vector<std::string> const& calls) {
  Lines lines;
  std::vector<int> open;
  auto closeDownTo = [&](int depth) {
    while (!open.empty() && open.back() >= depth) {
      lines.push_back(Exact(Head(open.back()) + "}"));
      open.pop_back();
    }
  };
  for (std::string const& call : calls) {
    int const depth = static_cast<int>(call.find_first_not_of(' '));
    closeDownTo(depth);
    lines.push_back(Exact(Head(depth) + call.substr(depth) + "() {"));
    open.push_back(depth);
  }
  closeDownTo(0);
  return lines;
}

// The report's lines up to the channel total, with `brackets` coverage lines
// of brackets that took no measurable time.
Lines Report(int brackets) {
  Lines lines = {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace            : Auto")};
  lines.insert(lines.end(), brackets, Exact("Auto}"));
  lines.push_back(Exact("Total trace number = 2"));
  return lines;
}

// "%10ld %10.3f": a summary row's total and average.
std::string const kRowFigures = R"( [ 0-9]{9}[0-9] [ 0-9]{5}[0-9]\.[0-9]{3})";

class AutoTraceTest : public testing::Test {
 protected:
  // Runs `command` with the test's environment without the trace variables,
  // plus `variables`, "{report}" in a value standing for the report's path.
  ChildResult Run(std::vector<std::string> const& command, Variables variables) {
    for (auto& variable : variables) {
      if (variable.second == "{report}") variable.second = _report.Path();
    }
    ChildOptions options{command};
    options.unset = {"KOR_TRACE",        "ZUX_TRACE_REPORT", "ZUX_TRACE_TIME",  "ZUX_TRACE_SOURCE",
                     "ZUX_TRACE_EVENTS", "ZUX_AUTO_INCLUDE", "ZUX_AUTO_EXCLUDE"};
    options.set = variables;
    ChildResult run = RunChild(options);
    EXPECT_TRUE(run.ExitedWith(0)) << command.back();
    return run;
  }

  ChildResult RunProgram(std::vector<std::string> const& arguments, Variables const& variables) {
    std::vector<std::string> command = {AUTO_PROGRAM_FILE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return Run(command, variables);
  }

  TempFile const _report{"auto.report"};
};

// --- Every call gets its bracket ---------------------------------------------

TEST_F(AutoTraceTest, BracketsEveryCallOnTheTrace) {
  ChildResult const run = RunProgram({"fibonacci", "3"}, {{"KOR_TRACE", "Auto"}});
  EXPECT_EQ(run.out, WithLineEnds("Auto             Fib(int)() {\n"
                                  "Auto             : Fib(int)() {\n"
                                  "Auto             : : Fib(int)() {\n"
                                  "Auto             : : }\n"
                                  "Auto             : : Fib(int)() {\n"
                                  "Auto             : : }\n"
                                  "Auto             : }\n"
                                  "Auto             : Fib(int)() {\n"
                                  "Auto             : }\n"
                                  "Auto             }\n"
                                  "Fib calls: 5\n"));
}

// The program counts its own calls: the report has a coverage line for each
// and the summary as many samples.
TEST_F(AutoTraceTest, ReportCountsEveryCall) {
  ChildResult const run = RunProgram({"fibonacci", "12"}, {{"ZUX_TRACE_REPORT", "{report}"}, {"ZUX_TRACE_TIME", "1"}});
  std::smatch counted;
  ASSERT_TRUE(std::regex_match(run.out, counted, std::regex("Fib calls: ([0-9]+)" + std::string(kLineEnd)))) << run.out;
  int const calls = std::stoi(counted[1]);
  ASSERT_GT(calls, 100);

  Lines expected = {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace [Inactive] : Auto")};
  expected.insert(expected.end(), calls, Like(R"(Auto(\}|= [ 0-9]{6}[0-9]))", "a coverage line of Auto"));
  char row[64];
  std::snprintf(row, sizeof row, "Auto  Fib(int)        [%6d]", calls);
  expected += {Exact("Total trace number = 2"),
               Exact("=== Start of Profiling information ==="),
               Exact("Functions/Methods number = 1"),
               Exact("Functions/Methods calls  = " + std::to_string(calls)),
               Like(R"(Total CPU time           = [ 0-9]{9}[0-9] msec)"),
               Exact(""),
               Exact("Trace Function/Method [number] Total CPU  Average"),
               Like(Literal(row) + kRowFigures),
               Exact("=== End of Profiling information ===")};
  EXPECT_TRUE(LinesMatch(_report.Read(), expected));
}

// --- The prefix filter ---------------------------------------------------------

struct FilterCase {
  char const* name;
  Variables variables;
  std::vector<std::string> brackets;
};

void PrintTo(FilterCase const& c, std::ostream* out) { *out << c.name; }

class AutoTraceFilter : public AutoTraceTest, public testing::WithParamInterface<FilterCase> {};

// orders::Place() calls stock::Reserve(), which calls stock::Count() and
// audit::Log(). A function left out has neither a bracket nor a coverage
// line; what it calls is bracketed inside the nearest bracket around it.
TEST_P(AutoTraceFilter, LeavesOutFunctionsByPrefix) {
  FilterCase const& c = GetParam();
  Variables variables = c.variables;
  variables.push_back({"KOR_TRACE", "Auto"});
  variables.push_back({"ZUX_TRACE_REPORT", "{report}"});
  ChildResult const run = RunProgram({"order"}, variables);
  EXPECT_TRUE(LinesMatch(run.out, Brackets(c.brackets)));
  EXPECT_TRUE(LinesMatch(_report.Read(), Report(static_cast<int>(c.brackets.size()))));
}

std::vector<std::string> const kWholeOrder = {"orders::Place()", " stock::Reserve()", "  stock::Count()",
                                              "  audit::Log()"};

INSTANTIATE_TEST_SUITE_P(
    Table, AutoTraceFilter,
    testing::Values(
        FilterCase{"NoLists", {}, kWholeOrder},
        FilterCase{"EmptyLists", {{"ZUX_AUTO_INCLUDE", ""}, {"ZUX_AUTO_EXCLUDE", ""}}, kWholeOrder},
        FilterCase{"OnlySeparators", {{"ZUX_AUTO_INCLUDE", " , ,"}}, kWholeOrder},
        FilterCase{"ExcludeNamespace", {{"ZUX_AUTO_EXCLUDE", "stock::"}}, {"orders::Place()", " audit::Log()"}},
        FilterCase{"ExcludeOneFunction",
                   {{"ZUX_AUTO_EXCLUDE", "stock::Reserve"}},
                   {"orders::Place()", " stock::Count()", " audit::Log()"}},
        FilterCase{"ExcludeTheOutermost",
                   {{"ZUX_AUTO_EXCLUDE", "orders::"}},
                   {"stock::Reserve()", " stock::Count()", " audit::Log()"}},
        FilterCase{"IncludeNamespace", {{"ZUX_AUTO_INCLUDE", "stock::"}}, {"stock::Reserve()", " stock::Count()"}},
        FilterCase{"IncludeTwoWithBlanksAndEmpties",
                   {{"ZUX_AUTO_INCLUDE", " audit:: ,,\torders::"}},
                   {"orders::Place()", " audit::Log()"}},
        FilterCase{"ExcludeWinsOverInclude",
                   {{"ZUX_AUTO_INCLUDE", "stock::"}, {"ZUX_AUTO_EXCLUDE", "stock::Count"}},
                   {"stock::Reserve()"}},
        FilterCase{"PrefixMatchesTheNameFromItsStart", {{"ZUX_AUTO_INCLUDE", "Count"}}, {}}),
    [](testing::TestParamInfo<FilterCase> const& info) { return std::string(info.param.name); });

// --- Deeper than the capacity ----------------------------------------------------

struct DepthCase {
  int levels;
  bool thrown;
};

void PrintTo(DepthCase const& c, std::ostream* out) { *out << c.levels << (c.thrown ? " thrown" : ""); }

class AutoTraceDepth : public AutoTraceTest, public testing::WithParamInterface<DepthCase> {};

// Deep(levels) calls a chain of `levels` Dive, then Surface(). Deep's
// bracket is the first; past the capacity the calls have none, yet every
// bracket closes at its own depth, also when the innermost Dive throws to
// Deep through all of them.
TEST_P(AutoTraceDepth, BracketsUpToTheCapacity) {
  DepthCase const& c = GetParam();
  ChildResult const run =
      RunProgram({c.thrown ? "deep-thrown" : "deep", std::to_string(c.levels)}, {{"KOR_TRACE", "Auto"}});
  std::vector<std::string> calls = {"Deep(int, bool)"};
  int const bracketed = std::min(c.levels, kMaxOpenBrackets - 1);
  for (int level = 1; level <= bracketed; ++level) calls.push_back(std::string(level, ' ') + "Dive(int, bool)");
  calls.push_back(" Surface()");
  EXPECT_TRUE(LinesMatch(run.out, Brackets(calls)));
}

INSTANTIATE_TEST_SUITE_P(Table, AutoTraceDepth,
                         testing::Values(DepthCase{3, false}, DepthCase{3, true},
                                         DepthCase{kMaxOpenBrackets - 1, false}, DepthCase{kMaxOpenBrackets, false},
                                         DepthCase{300, false}, DepthCase{300, true}),
                         [](testing::TestParamInfo<DepthCase> const& info) {
                           return std::to_string(info.param.levels) + (info.param.thrown ? "Thrown" : "");
                         });

// --- The allocation functions -----------------------------------------------------

#if defined(ALLOCATING_PROGRAM_FILE)

// The program replaces operator new and operator delete, compiled with the
// flag, and every library calls them: the hooks while they resolve a name,
// the report at exit while it holds its records. Neither they nor what
// they call get a bracket, so nothing waits for a lock it holds.
TEST_F(AutoTraceTest, AllocationFunctionsAreNotFollowed) {
  ChildResult const run = Run({ALLOCATING_PROGRAM_FILE},
                              {{"KOR_TRACE", "Auto"}, {"ZUX_TRACE_REPORT", "{report}"}, {"ZUX_TRACE_TIME", "1"}});
  std::string const close = R"(Auto             \} cpu=\[[0-9]+\])";
  EXPECT_TRUE(LinesMatch(run.out, {Exact("Auto             MakeBox()() {"), Like(close),
                                   Exact("Auto             DropBox(int*)() {"), Like(close), Exact("box: 7")}));
  // Which row has the larger total depends on the machine.
  std::string const row = R"(Auto  (MakeBox\(\)      |DropBox\(int\*\)  ) \[     1\])" + kRowFigures;
  std::string const coverage = R"(Auto(\}|= [ 0-9]{6}[0-9]))";
  EXPECT_TRUE(LinesMatch(
      _report.Read(), {Exact("_ZUX Trace [Inactive] : TeskInfo"), Exact("_ZUX Trace            : Auto"), Like(coverage),
                       Like(coverage), Exact("Total trace number = 2"), Exact("=== Start of Profiling information ==="),
                       Exact("Functions/Methods number = 2"), Exact("Functions/Methods calls  = 2"),
                       Like(R"(Total CPU time           = [ 0-9]{9}[0-9] msec)"), Exact(""),
                       Exact("Trace Function/Method [number] Total CPU  Average"), Like(row), Like(row),
                       Exact("=== End of Profiling information ===")}));
}

#endif  // ALLOCATING_PROGRAM_FILE

}  // namespace
