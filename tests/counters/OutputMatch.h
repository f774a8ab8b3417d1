// Whole-output comparison in which time fields are matched by pattern.
#ifndef PLMTESK_TESTS_OUTPUT_MATCH_H_
#define PLMTESK_TESTS_OUTPUT_MATCH_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Compares `actual` line by line with `expected`. In an expected line, a run
// of '#' stands for a right-aligned non-negative decimal number of exactly
// that width, and a run of '?' for a right-aligned non-finite quotient
// ("-nan" or "inf"); every other character must be there as it stands.
testing::AssertionResult OutputMatches(std::string const& actual, std::vector<std::string> const& expected);

#endif  // PLMTESK_TESTS_OUTPUT_MATCH_H_
