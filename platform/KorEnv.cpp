// Portable: environment access through the C runtime.
#include "KorEnv.h"

#include <cstdlib>

char const* KorGetEnv(char const* name) { return name != nullptr ? std::getenv(name) : nullptr; }
