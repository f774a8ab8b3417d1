// The counters' lines, written through a trace channel of the foundation on
// standard output that flushes every line.
#include "CounterOutput.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "KorTrace.h"
#include "NoDestructor.h"

namespace plmtesk {

namespace {

// Exit hooks print the synthesis table after the static objects are gone.
KorTrace& StandardOutput() {
  static kor_detail::NoDestructor<KorTrace> output("ODTTeskPCS", "ODTTeskPCS", KorTraModeFlushLines, "STDOUT", 0);
  return *output;
}

constexpr char kPrefix[] = "ODTTeskPCS";

}  // namespace

void WriteCounterLine(char const* format, ...) {
  char buffer[512];
  std::unique_ptr<char[]> large;
  va_list arguments;
  va_start(arguments, format);
  char const* const rest = kor_detail::FormatText(buffer + sizeof kPrefix - 1, sizeof buffer - (sizeof kPrefix - 1),
                                                 large, format, arguments);
  va_end(arguments);
  if (rest == nullptr) return;
  KorTrace& output = StandardOutput();
  if (rest == large.get()) {
    // A long name: the prefix and the rest go together all the same.
    output.TraPut(0, kPrefix);
    output.TraPut(0, rest);
    return;
  }
  std::memcpy(buffer, kPrefix, sizeof kPrefix - 1);
  output.TraPut(0, buffer);
}

QuotientText::QuotientText(double value, int width, int precision) {
  if (std::isfinite(value)) {
    std::snprintf(_text, sizeof _text, "%*.*f", width, precision, value);
  } else {
    std::snprintf(_text, sizeof _text, "%*s", width, std::isnan(value) ? "-nan" : value > 0 ? "inf" : "-inf");
  }
}

}  // namespace plmtesk
