// The line matcher that the suites compare whole outputs with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineMatch.h"

namespace {

// Each text goes through WithLineEnds, so the same table holds on every platform. In the unended
// case the split lines are all equal, and only the check of the last line end fails it.
TEST(LinesMatch, EveryLineWholeAndEnded) {
  struct Case {
    char const* label;
    std::string text;  // its lines end with "\n" here
    Lines expected;
    bool matches;
  };
  std::vector<Case> const cases = {
      {"equal", "a\nb\n", {Exact("a"), Exact("b")}, true},
      {"no lines", "", {}, true},
      {"an empty line", "\n", {Exact("")}, true},
      {"a pattern", "a1\n", {Like("a[0-9]")}, true},
      {"a literal in a pattern", "a.b(c)\n", {Like(Literal("a.b(c)") + "[0-9]?")}, true},
      {"a literal is no pattern", "axb(c)\n", {Like(Literal("a.b(c)"))}, false},
      {"a pattern matches the whole line", "a12\n", {Like("a[0-9]")}, false},
      {"an exact text is the whole line", "ab\n", {Exact("a")}, false},
      {"a line differs", "a\nc\n", {Exact("a"), Exact("b")}, false},
      {"a line missing", "a\n", {Exact("a"), Exact("b")}, false},
      {"a line more", "a\nb\n", {Exact("a")}, false},
      {"the last line unended", "a\nb", {Exact("a"), Exact("b")}, false},
  };
  for (Case const& c : cases) {
    // The conversion of AssertionResult to bool is explicit, hence the cast.
    EXPECT_EQ(static_cast<bool>(LinesMatch(WithLineEnds(c.text), c.expected)), c.matches) << c.label;
  }
}

TEST(LinesMatch, OnlyThePlatformsLineEndEndsALine) {
  // The line end of the other platform. Where lines end with "\n", "a\r\n" is read as the line
  // "a\r"; where they end with "\r\n", "a\n" stays one line without an end.
  std::string const other = std::string(kLineEnd) == "\n" ? "\r\n" : "\n";
  EXPECT_FALSE(LinesMatch("a" + other, {Exact("a")}));
  EXPECT_TRUE(LinesMatch(std::string("a") + kLineEnd, {Exact("a")}));
}

TEST(LinesMatch, SplitLinesKeepsAnUnendedLastLine) {
  // The parentheses keep the macro from taking the commas between the braces as separators of its
  // arguments.
  EXPECT_EQ(SplitLines(WithLineEnds("a\n\nb")), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(SplitLines(WithLineEnds("a\n")), std::vector<std::string>{"a"});
  EXPECT_TRUE(SplitLines("").empty());
}

}  // namespace
