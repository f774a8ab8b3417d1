// Windows: processor time and the tick count on the Win32 API.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>

#include "KorTime.h"

std::clock_t KorClock() {
  FILETIME creation, exit, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user)) return static_cast<std::clock_t>(-1);
  ULARGE_INTEGER k, u;
  k.LowPart = kernel.dwLowDateTime;
  k.HighPart = kernel.dwHighDateTime;
  u.LowPart = user.dwLowDateTime;
  u.HighPart = user.dwHighDateTime;
  // FILETIME counts 100-nanosecond units.
  return static_cast<std::clock_t>((k.QuadPart + u.QuadPart) / 10000);
}

std::uint32_t KorGetTickCount() { return static_cast<std::uint32_t>(GetTickCount()); }
