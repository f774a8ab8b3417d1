// POSIX only.
#include <unistd.h>

#include "ProcessId.h"

// The cast is explicit because pid_t is a signed type.
unsigned long ThisProcessId() { return static_cast<unsigned long>(getpid()); }
