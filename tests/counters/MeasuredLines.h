// Expected lines of the counters' output, whose time fields vary from run
// to run.
#ifndef PLMTESK_TESTS_MEASURED_LINES_H_
#define PLMTESK_TESTS_MEASURED_LINES_H_

#include <string>
#include <vector>

#include "LineMatch.h"

// The lines of `shapes`, in which a run of '#' stands for a right-aligned
// non-negative decimal number of exactly that width, and a run of '?' for a
// right-aligned non-finite quotient ("-nan" or "inf"); every other
// character stands for itself.
Lines Measured(std::vector<std::string> const& shapes);

#endif  // PLMTESK_TESTS_MEASURED_LINES_H_
