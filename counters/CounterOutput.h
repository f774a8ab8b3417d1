// The counters' lines on standard output: each begins with "ODTTeskPCS" and
// is flushed at once, so that it keeps its place among trace lines and the
// program's own output.
#ifndef PLMTESK_COUNTER_OUTPUT_H_
#define PLMTESK_COUNTER_OUTPUT_H_

#include "FormatText.h"

namespace plmtesk {

// Writes "ODTTeskPCS" and then `format` with its arguments as one whole
// line; the format gives the line's end.
void WriteCounterLine(char const* format, ...) KOR_PRINTF_FORMAT(1, 2);

// A unit's name as its lines show it: "<unnamed>" for a unit without one.
inline char const* DisplayName(char const* name) { return name != nullptr ? name : "<unnamed>"; }

// A quotient in a column of `width` characters with `precision` decimals.
// One that is not finite shows the same text on every C runtime: "-nan" as
// glibc prints 0.0 / 0 on x86-64 (MSVC would print "-nan(ind)"), "inf" and
// "-inf" for the infinities.
class QuotientText {
 public:
  QuotientText(double value, int width, int precision);
  char const* c_str() const { return _text; }

 private:
  char _text[320];  // the widest double that "%f" prints
};

}  // namespace plmtesk

#endif  // PLMTESK_COUNTER_OUTPUT_H_
