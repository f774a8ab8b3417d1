/*
 * Compares a program's whole output with the expected lines. The text is split into lines, the
 * counts must agree, and the pairs are then checked in order up to the first that differs. Within
 * a pair one index serves both lines: plain characters are compared directly, and each run of '#'
 * or '?' goes to IsRightAligned with the check for its body. A failure prints both sides in full,
 * in brackets that make blanks at the ends visible.
 */
#include "OutputMatch.h"

#include <sstream>

namespace {

// `text` is spaces, then a body that `bodyMatches` accepts.
bool IsRightAligned(std::string const& text, bool (*bodyMatches)(std::string const&)) {
  size_t const start = text.find_first_not_of(' ');
  return start != std::string::npos && bodyMatches(text.substr(start));
}

bool IsNumber(std::string const& body) {
  bool digit = false;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '.') {
      return false;
    }
  }
  // Dots alone are no number, and dots are not counted: "1.2.3" is accepted.
  return digit;
}

bool IsNonFinite(std::string const& body) { return body == "-nan" || body == "inf"; }

bool LineMatches(std::string const& expected, std::string const& actual) {
  // Equal sizes keep the shared index and each substr below inside both lines.
  if (expected.size() != actual.size()) return false;
  size_t i = 0;
  while (i < expected.size()) {
    char const c = expected[i];
    if (c != '#' && c != '?') {
      if (actual[i] != c) return false;
      ++i;
      continue;
    }
    size_t const end = expected.find_first_not_of(c, i);
    size_t const length = (end == std::string::npos ? expected.size() : end) - i;
    if (!IsRightAligned(actual.substr(i, length), c == '#' ? IsNumber : IsNonFinite)) return false;
    i += length;
  }
  return true;
}

std::vector<std::string> SplitLines(std::string const& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) lines.push_back(line);
  return lines;
}

}  // namespace

testing::AssertionResult OutputMatches(std::string const& actual, std::vector<std::string> const& expected) {
  std::vector<std::string> const lines = SplitLines(actual);
  // SplitLines gives the same lines for "a" and "a\n", so the final newline is checked here. Empty
  // output has no last character to look at.
  bool same = lines.size() == expected.size() && (actual.empty() || actual.back() == '\n');
  for (size_t i = 0; same && i < lines.size(); ++i) same = LineMatches(expected[i], lines[i]);
  if (same) return testing::AssertionSuccess();
  std::ostringstream report;
  report << "expected:\n";
  for (std::string const& line : expected) report << "  [" << line << "]\n";
  report << "actual:\n";
  for (std::string const& line : lines) report << "  [" << line << "]\n";
  return testing::AssertionFailure() << report.str();
}
