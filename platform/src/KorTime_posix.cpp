// POSIX: processor time and the monotonic tick count on clock_gettime.
#include <time.h>

#include <cstdint>

#include "KorTime.h"
#include "ThreadLocalAddress.h"
#include "TimelineClock.h"

namespace {

std::int64_t Nanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::int64_t Milliseconds(clockid_t clock) { return Nanoseconds(clock) / 1000000; }

// The calling thread's latest reading of its processor time, and when it
// was taken. Plain data: no set-up on any thread.
struct ThreadReading {
  std::int64_t takenAt;  // monotonic nanoseconds; 0 before the first reading
  std::int64_t milliseconds;
};
thread_local ThreadReading tReading;

}  // namespace

std::clock_t KorClock() { return static_cast<std::clock_t>(Milliseconds(CLOCK_PROCESS_CPUTIME_ID)); }

// The timeline's clock is read without entering the kernel, from the
// processor's counter where it can; the thread's processor time is a system
// call, made once per bound at most.
std::clock_t KorThreadClock() {
  ThreadReading& reading = *kor_detail::ThreadLocalAddress(tReading);
  std::int64_t const now = kor_detail::TimelineNanoseconds();
  if (reading.takenAt == 0 || now - reading.takenAt > KOR_THREAD_CLOCK_BOUND_US * 1000) {
    reading.milliseconds = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
    reading.takenAt = now;
  }
  return static_cast<std::clock_t>(reading.milliseconds);
}

std::uint32_t KorGetTickCount() { return static_cast<std::uint32_t>(Milliseconds(CLOCK_MONOTONIC)); }
