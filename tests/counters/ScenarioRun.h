// Runs the scenario program with the counters' variables set as a case says.
#ifndef PLMTESK_TESTS_SCENARIO_RUN_H_
#define PLMTESK_TESTS_SCENARIO_RUN_H_

#include <string>

#include "ChildProcess.h"

// Runs `scenario` with none of the counters' variables set but `variables`.
inline ChildResult RunScenario(std::string const& scenario, Variables const& variables) {
  ChildOptions options{{COUNTERS_SCENARIOS_FILE, scenario}};
  options.unset = {"KorSysPCSActivationLevel", "YAL_PCS", "KOR_PCS_EVENTS"};
  options.set = variables;
  return RunChild(options);
}

#endif  // PLMTESK_TESTS_SCENARIO_RUN_H_
