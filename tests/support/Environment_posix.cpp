// POSIX only: the environment through setenv and unsetenv.
#include <stdlib.h>

#include "Environment.h"

void SetEnvVariable(std::string const& name, std::string const& value) { setenv(name.c_str(), value.c_str(), 1); }

void UnsetEnvVariable(std::string const& name) { unsetenv(name.c_str()); }
