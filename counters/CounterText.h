// Texts that the counter lines show in place of a missing name or a number.
#ifndef PLMTESK_COUNTER_TEXT_H_
#define PLMTESK_COUNTER_TEXT_H_

#include <cmath>

namespace plmtesk {

// A unit's name as its lines show it: "<unnamed>" for a unit without one.
inline char const* DisplayName(char const* name) { return name != nullptr ? name : "<unnamed>"; }

// A quotient that is not finite, the same text on every C runtime: "-nan"
// as glibc prints 0.0 / 0 on x86-64 (MSVC would print "-nan(ind)"), "inf"
// and "-inf" for the infinities. Printed with the width of the number it
// stands for.
inline char const* NonFiniteText(double value) {
  if (std::isnan(value)) return "-nan";
  return value > 0 ? "inf" : "-inf";
}

}  // namespace plmtesk

#endif  // PLMTESK_COUNTER_TEXT_H_
