// POSIX: environment access through the C runtime, whose values are the
// bytes the process was given (UTF-8 by convention).
#include <cstdlib>

#include "KorEnv.h"

char const* KorGetEnv(char const* name) { return name != nullptr ? std::getenv(name) : nullptr; }
