// Whole texts compared line by line: each expected line is a text to equal
// or an ECMAScript pattern that the whole line must match, and every line
// ends with the platform's line end.
#ifndef PLMTESK_TESTS_LINE_MATCH_H_
#define PLMTESK_TESTS_LINE_MATCH_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

// How the lines of the library's text files and standard output end.
#if defined(_WIN32)
inline constexpr char kLineEnd[] = "\r\n";
#else
inline constexpr char kLineEnd[] = "\n";
#endif

// `text` with each "\n" made kLineEnd, for a whole text expected byte for
// byte whose last line may be unfinished.
std::string WithLineEnds(std::string const& text);

// An expected line.
struct Line {
  std::string text;  // what the line equals, or the pattern it matches
  bool pattern;
  std::string shown;  // what a failure shows of it
};
Line Exact(std::string text);
// `shown` stands for the pattern in failure messages, when it reads better.
Line Like(std::string pattern, std::string shown = "");
// `text` escaped for use inside a pattern.
std::string Literal(std::string const& text);

using Lines = std::vector<Line>;
Lines operator+(Lines lines, Lines const& more);
Lines& operator+=(Lines& lines, Lines const& more);

// The lines of `text` without their ends; a last piece without an end is a
// line too.
std::vector<std::string> SplitLines(std::string const& text);

// Whether `text` is exactly the `expected` lines, each ended by kLineEnd.
testing::AssertionResult LinesMatch(std::string const& text, Lines const& expected);
// Whether `lines`, without their ends, are exactly the `expected` lines.
testing::AssertionResult LinesMatch(std::vector<std::string> const& lines, Lines const& expected);

#endif  // PLMTESK_TESTS_LINE_MATCH_H_
