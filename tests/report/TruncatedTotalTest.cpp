// The total column of the profiling summary: a double shown by "%10ld".
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ProfileSummary.h"

namespace {

TEST(TruncatedTotal, TowardZeroWithinThirtyTwoBits) {
  struct Case {
    double total;
    long shown;
  };
  double const infinity = std::numeric_limits<double>::infinity();
  Case const cases[] = {
      {15.9, 15},
      {-15.9, -15},
      {0.0, 0},
      {0.999, 0},
      {2147483647.0, 2147483647L},
      {2147483647.9, 2147483647L},
      {-2147483648.0, -2147483647L - 1},
      {-2147483648.9, -2147483647L - 1},
      // Beyond 32 bits, where a plain conversion is undefined: the nearer bound.
      {2147483648.0, 2147483647L},
      {1e300, 2147483647L},
      {infinity, 2147483647L},
      {-2147483649.0, -2147483647L - 1},
      {-infinity, -2147483647L - 1},
      {std::nan(""), 0},
  };
  for (Case const& c : cases) EXPECT_EQ(plmtesk::TruncatedTotal(c.total), c.shown) << c.total;
}

}  // namespace
