// Windows only: the environment through _putenv_s, which changes the C
// runtime's copy and the process's own.
#include <stdlib.h>

#include "Environment.h"

void SetEnvVariable(std::string const& name, std::string const& value) { _putenv_s(name.c_str(), value.c_str()); }

void UnsetEnvVariable(std::string const& name) { _putenv_s(name.c_str(), ""); }
