// An evaluator of arithmetic expressions by recursive descent, built with
// -finstrument-functions and linked with PLMTeskAutoTrace: every function
// gets a bracket on the channel "Auto", and none of them names the library.
// Run it with
//   KOR_TRACE=Auto ./plmtesk_autotrace_demo "2 * (3 + 4)"
// to see the brackets (ZUX_AUTO_EXCLUDE=SkipBlanks leaves that one out);
// ZUX_TRACE_REPORT=FILE ZUX_TRACE_TIME=1 gives a report with a coverage line
// per call and a profiling summary per function, ZUX_TRACE_EVENTS=FILE a
// timeline for Perfetto UI. Without arguments it evaluates a few
// expressions of its own, one of them nested deep.
#include <cstdio>
#include <cstdlib>

// Where the reading of an expression stands.
struct Cursor {
  char const* at;
};

static void SkipBlanks(Cursor& cursor) {
  while (*cursor.at == ' ') ++cursor.at;
}

// Whether the next character, after blanks, is `expected`; reads it if so.
static bool Take(Cursor& cursor, char expected) {
  SkipBlanks(cursor);
  if (*cursor.at != expected) return false;
  ++cursor.at;
  return true;
}

static double ParseSum(Cursor& cursor);

// factor: number | "(" sum ")" | "-" factor
static double ParseFactor(Cursor& cursor) {
  if (Take(cursor, '(')) {
    double const value = ParseSum(cursor);
    Take(cursor, ')');
    return value;
  }
  if (Take(cursor, '-')) return -ParseFactor(cursor);
  char* end = nullptr;
  double const value = std::strtod(cursor.at, &end);
  cursor.at = end;
  return value;
}

// product: factor { ("*" | "/") factor }
static double ParseProduct(Cursor& cursor) {
  double value = ParseFactor(cursor);
  for (;;) {
    if (Take(cursor, '*')) {
      value *= ParseFactor(cursor);
    } else if (Take(cursor, '/')) {
      value /= ParseFactor(cursor);
    } else {
      return value;
    }
  }
}

// sum: product { ("+" | "-") product }
static double ParseSum(Cursor& cursor) {
  double value = ParseProduct(cursor);
  for (;;) {
    if (Take(cursor, '+')) {
      value += ParseProduct(cursor);
    } else if (Take(cursor, '-')) {
      value -= ParseProduct(cursor);
    } else {
      return value;
    }
  }
}

// The value of `expression`; what follows the first whole sum is ignored.
double Evaluate(char const* expression) {
  Cursor cursor{expression};
  return ParseSum(cursor);
}

int main(int argc, char** argv) {
  static char const* const kExpressions[] = {
      "2 * (3 + 4)",
      "((1 + 2) * (3 + 4) - 5) / (6 - 4)",
      "((((((((1 + 1) * 2 + 1) * 2 + 1) * 2 + 1) * 2 + 1) * 2 + 1) * 2 + 1) * 2 + 1) / -3",
  };
  char const* const* const expressions = argc > 1 ? argv + 1 : kExpressions;
  int const count = argc > 1 ? argc - 1 : static_cast<int>(sizeof kExpressions / sizeof kExpressions[0]);
  for (int i = 0; i < count; ++i) std::printf("%s = %g\n", expressions[i], Evaluate(expressions[i]));
  return 0;
}
