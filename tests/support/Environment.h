// Changes to this process's environment, as std::getenv sees them, for the
// code under test that reads a variable when it is called.
#ifndef PLMTESK_TESTS_ENVIRONMENT_H_
#define PLMTESK_TESTS_ENVIRONMENT_H_

#include <string>

// Sets `name` to `value`. On Windows an empty value removes the variable,
// as the C runtime keeps no empty variables.
void SetEnvVariable(std::string const& name, std::string const& value);
void UnsetEnvVariable(std::string const& name);

#endif  // PLMTESK_TESTS_ENVIRONMENT_H_
