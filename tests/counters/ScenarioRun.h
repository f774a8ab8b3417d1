// Runs the scenario program with the counters' variables set as a case says.
#ifndef PLMTESK_TESTS_SCENARIO_RUN_H_
#define PLMTESK_TESTS_SCENARIO_RUN_H_

#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"

using Variables = std::vector<std::pair<std::string, std::string>>;

// Runs `scenario` with none of the counters' variables set but `variables`.
inline ChildResult RunScenario(std::string const& scenario, Variables const& variables) {
  return RunChild({COUNTERS_SCENARIOS, scenario}, {"KorSysPCSActivationLevel", "YAL_PCS", "KOR_PCS_EVENTS"},
                  variables);
}

#endif  // PLMTESK_TESTS_SCENARIO_RUN_H_
