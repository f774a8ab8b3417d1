// Windows only: the environment through _wputenv_s, which changes the C
// runtime's copy and the process's own, in UTF-16 (_putenv_s would read the
// UTF-8 texts in the ANSI code page).
#include <stdlib.h>

#include "Environment.h"
#include "WideText.h"

void SetEnvVariable(std::string const& name, std::string const& value) {
  _wputenv_s(Widened(name).c_str(), Widened(value).c_str());
}

void UnsetEnvVariable(std::string const& name) { _wputenv_s(Widened(name).c_str(), L""); }
