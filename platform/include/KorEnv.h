// Environment access.
#ifndef KOR_ENV_H_
#define KOR_ENV_H_

#include "KorSystemExport.h"

// The value of the environment variable `name`, or null when it is not set.
KORSYSTEM_EXPORT char const* KorGetEnv(char const* name);

#endif  // KOR_ENV_H_
