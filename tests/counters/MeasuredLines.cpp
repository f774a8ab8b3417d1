/*
 * Turns the shapes of expected lines into matchers. Each shape is split into runs of '#', runs of
 * '?' and single other characters, and the pieces are joined into one regular expression, in the
 * order of the shape. A field's width stays exact because every split into blanks and body is
 * listed as an alternative of its own.
 */
#include "MeasuredLines.h"

namespace {

std::string Count(std::size_t count) { return std::to_string(count); }

// Blanks, then digits and dots with at least one digit: `width` in all.
std::string NumberField(std::size_t width) {
  std::string alternatives;
  for (std::size_t blanks = 0; blanks < width; ++blanks) {
    std::size_t const body = width - blanks;
    if (!alternatives.empty()) alternatives += '|';
    // Width 3 with one blank gives " {1}(?=[0-9.]{0,1}[0-9])[0-9.]{2}"; the lookahead demands a
    // digit inside the body, so ".." fails.
    alternatives += " {" + Count(blanks) + "}(?=[0-9.]{0," + Count(body - 1) + "}[0-9])[0-9.]{" + Count(body) + "}";
  }
  return "(?:" + alternatives + ")";
}

// Blanks, then "-nan" or "inf": `width` in all.
std::string NonFiniteField(std::size_t width) {
  std::string alternatives;
  for (std::string const body : {"-nan", "inf"}) {
    // The subtraction below is unsigned and would wrap around; width 3 leaves only "inf".
    if (body.size() > width) continue;
    if (!alternatives.empty()) alternatives += '|';
    alternatives += " {" + Count(width - body.size()) + "}" + Literal(body);
  }
  return "(?:" + alternatives + ")";
}

Line MeasuredLine(std::string const& shape) {
  std::string pattern;
  std::size_t i = 0;
  while (i < shape.size()) {
    char const c = shape[i];
    std::size_t const end = c == '#' || c == '?' ? shape.find_first_not_of(c, i) : i + 1;
    std::size_t const width = (end == std::string::npos ? shape.size() : end) - i;
    pattern += c == '#' ? NumberField(width) : c == '?' ? NonFiniteField(width) : Literal(std::string(1, c));
    i += width;
  }
  return Like(pattern, "[" + shape + "]");
}

}  // namespace

Lines Measured(std::vector<std::string> const& shapes) {
  Lines lines;
  for (std::string const& shape : shapes) lines.push_back(MeasuredLine(shape));
  return lines;
}
