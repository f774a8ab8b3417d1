/*
 * Compares a text with a list of expected lines and explains a mismatch line by line. Exact and
 * Like build the expected lines, each with the form that a failure shows. LinesMatch for a whole
 * text cuts it with SplitLines, hands the pieces to the overload for lists, and then checks the
 * last line end, which the cutting loses.
 */
#include "LineMatch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <regex>
#include <sstream>

namespace {

std::size_t const kLineEndSize = std::strlen(kLineEnd);

// regex_match takes the whole line, so patterns need no anchors; a malformed pattern throws
// std::regex_error.
bool Matches(Line const& expected, std::string const& line) {
  return expected.pattern ? std::regex_match(line, std::regex(expected.text)) : line == expected.text;
}

// `text` with its control characters escaped, so that line ends show.
std::string Visible(std::string const& text) {
  std::string visible;
  for (char c : text) {
    // Unsigned, because a plain char may be negative: the UTF-8 byte 0xC3 would then count as
    // below 0x20 and be escaped.
    unsigned char const byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      visible += "\\n";
    } else if (c == '\r') {
      visible += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      visible += escaped;
    } else {
      visible += c;
    }
  }
  // The brackets make blanks at either end visible, and an empty line shows as "[]".
  return "[" + visible + "]";
}

}  // namespace

// `text` should have bare "\n" ends: where kLineEnd is "\r\n", a "\r\n" would become "\r\r\n".
std::string WithLineEnds(std::string const& text) {
  std::string converted;
  for (char c : text) {
    if (c == '\n') {
      converted += kLineEnd;
    } else {
      converted += c;
    }
  }
  return converted;
}

Line Exact(std::string text) {
  // Made before `text` is moved from.
  std::string shown = Visible(text);
  return Line{std::move(text), false, std::move(shown)};
}

Line Like(std::string pattern, std::string shown) {
  // Like("a[0-9]") shows as "a match of [a[0-9]]"; a given `shown` gets no brackets.
  shown = "a match of " + (shown.empty() ? Visible(pattern) : shown);
  return Line{std::move(pattern), true, std::move(shown)};
}

// "a.b(c)" becomes "a\.b\(c\)".
std::string Literal(std::string const& text) {
  std::string escaped;
  for (char c : text) {
    if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

Lines operator+(Lines lines, Lines const& more) { return lines += more; }

Lines& operator+=(Lines& lines, Lines const& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

std::vector<std::string> SplitLines(std::string const& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    // Without a further line end, find gives npos and min makes it the text's size. With "\n" as
    // the end, "a\n\nb" has ends at 1, 2 and 4, giving "a", "" and "b"; "a\n" gives just "a".
    std::size_t const end = std::min(text.find(kLineEnd, begin), text.size());
    lines.push_back(text.substr(begin, end - begin));
    begin = end + kLineEndSize;
  }
  return lines;
}

testing::AssertionResult LinesMatch(std::vector<std::string> const& lines, Lines const& expected) {
  bool same = lines.size() == expected.size();
  std::ostringstream report;
  // Runs to the longer list, so missing and surplus lines are reported as "none" on one side.
  // Lines are paired by position: one inserted line shifts all that follow.
  for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
    bool const present = i < lines.size();
    bool const wanted = i < expected.size();
    bool const good = present && wanted && Matches(expected[i], lines[i]);
    same = same && good;
    report << (good ? "  " : "! ") << "line " << i + 1 << ": " << (present ? Visible(lines[i]) : "none") << "\n";
    if (!good) report << "    expected " << (wanted ? expected[i].shown : "none") << "\n";
  }
  if (same) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "expected " << expected.size() << " lines, got " << lines.size() << ":\n"
                                     << report.str();
}

testing::AssertionResult LinesMatch(std::string const& text, Lines const& expected) {
  testing::AssertionResult result = LinesMatch(SplitLines(text), expected);
  // "a" and "a" with its line end split alike, so only this check tells them apart. An empty text
  // has no line to end.
  bool const ended =
      text.size() >= kLineEndSize && text.compare(text.size() - kLineEndSize, kLineEndSize, kLineEnd) == 0;
  if (text.empty() || ended) return result;
  return testing::AssertionFailure() << "the last line has no line end\n" << result.message();
}
