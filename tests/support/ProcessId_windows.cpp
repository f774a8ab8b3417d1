// Windows only.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "ProcessId.h"

// DWORD is unsigned long, so no cast is needed.
unsigned long ThisProcessId() { return GetCurrentProcessId(); }
