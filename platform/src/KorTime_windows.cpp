// Windows: processor time and the tick count on the Win32 API.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>

#include "KorTime.h"

namespace {

// Kernel plus user time in milliseconds; FILETIME counts 100-nanosecond units.
std::clock_t Milliseconds(FILETIME const& kernel, FILETIME const& user) {
  ULARGE_INTEGER k, u;
  k.LowPart = kernel.dwLowDateTime;
  k.HighPart = kernel.dwHighDateTime;
  u.LowPart = user.dwLowDateTime;
  u.HighPart = user.dwHighDateTime;
  return static_cast<std::clock_t>((k.QuadPart + u.QuadPart) / 10000);
}

std::int64_t MonotonicMicroseconds() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return counter.QuadPart / frequency.QuadPart * 1000000 +
         counter.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
}

// The calling thread's latest reading of its processor time, and when it
// was taken. Plain data: no set-up on any thread.
struct ThreadReading {
  std::int64_t takenAt;  // monotonic microseconds; 0 before the first reading
  std::clock_t milliseconds;
};
thread_local ThreadReading tReading;

}  // namespace

std::clock_t KorClock() {
  FILETIME creation, exit, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user)) return static_cast<std::clock_t>(-1);
  return Milliseconds(kernel, user);
}

// GetThreadTimes costs far more than the performance counter: it is asked
// once per bound at most.
std::clock_t KorThreadClock() {
  ThreadReading& reading = tReading;
  std::int64_t const now = MonotonicMicroseconds();
  if (reading.takenAt == 0 || now - reading.takenAt > KOR_THREAD_CLOCK_BOUND_US) {
    FILETIME creation, exit, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &creation, &exit, &kernel, &user)) return static_cast<std::clock_t>(-1);
    reading.milliseconds = Milliseconds(kernel, user);
    reading.takenAt = now;
  }
  return reading.milliseconds;
}

std::uint32_t KorGetTickCount() { return static_cast<std::uint32_t>(GetTickCount()); }
