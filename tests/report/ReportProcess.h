// Runs report_program in a child process with an environment of its own and
// reads back what it wrote, and compares texts line by line where some
// lines are matched by pattern.
#ifndef PLMTESK_TESTS_REPORT_PROCESS_H_
#define PLMTESK_TESTS_REPORT_PROCESS_H_

#include <string>
#include <utility>
#include <vector>

// How the child ended and what it left.
struct Outcome {
  bool exited;     // returned from main or called exit
  int exitCode;    // when it exited
  int signal;      // the signal that ended it, otherwise 0
  std::string out;  // its standard output
};

// Runs the program with `arguments`. Its environment is the test's own
// without ZUX_TRACE_* and KOR_TRACE, plus `variables` ("NAME=value").
Outcome RunProgram(std::vector<std::string> const& arguments, std::vector<std::string> const& variables,
                   std::string const& outPath);

bool FileExists(std::string const& path);
std::string ReadFile(std::string const& path);

// An expected line: a text to equal, or an ECMAScript pattern that the whole
// line must match.
struct Line {
  std::string text;
  bool pattern;
};
inline Line Exact(std::string text) { return Line{std::move(text), false}; }
inline Line Like(std::string pattern) { return Line{std::move(pattern), true}; }
// `text` escaped for use inside a pattern.
std::string Literal(std::string const& text);

// Appends `more` to `lines`.
void Add(std::vector<Line>& lines, std::vector<Line> const& more);

// Asserts that `text` is exactly `expected`, one line each, every line ended
// by a newline.
void ExpectLines(std::string const& text, std::vector<Line> const& expected);

#endif  // PLMTESK_TESTS_REPORT_PROCESS_H_
