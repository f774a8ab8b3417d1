// POSIX: processor time and the monotonic tick count on clock_gettime.
#include <time.h>

#include <cstdint>

#include "KorTime.h"

namespace {

std::int64_t Milliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

std::clock_t KorClock() { return static_cast<std::clock_t>(Milliseconds(CLOCK_PROCESS_CPUTIME_ID)); }

std::uint32_t KorGetTickCount() { return static_cast<std::uint32_t>(Milliseconds(CLOCK_MONOTONIC)); }
