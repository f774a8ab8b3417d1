// POSIX: the monotonic clock, read through the processor's time-stamp
// counter on x86-64 Linux where the counter runs at a constant rate on every
// core, otherwise through clock_gettime.
#include <time.h>

#include <atomic>
#include <cstdint>

#include "TimelineClock.h"

#if defined(__x86_64__) && defined(__linux__)
#include <x86intrin.h>

#include <fstream>
#include <string>
#endif

namespace kor_detail {

namespace {

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

#if defined(__x86_64__) && defined(__linux__)

// The counter is one for the whole machine, at a constant rate even in
// sleep states, when the processor says so.
bool CounterIsSteady() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.compare(0, 5, "flags") != 0) continue;
    return line.find(" constant_tsc") != std::string::npos && line.find(" nonstop_tsc") != std::string::npos;
  }
  return false;
}

// The counter's rate is measured against the monotonic clock over the first
// kCalibration nanoseconds of readings; until then readings are the clock's
// own. Measured over 5 ms, the rate's error is under ten parts per million,
// about what the counter's own crystal drifts from the monotonic clock.
constexpr std::int64_t kCalibration = 5 * 1000 * 1000;

// Nanoseconds per tick in 32.32 fixed point: a reading is then one integer
// multiplication, a few cycles against the dozen of a double's round trip.
constexpr int kScaleShift = 32;

struct CounterScale {
  std::int64_t startNanoseconds;
  std::uint64_t startTicks;
  bool usable;
  std::atomic<std::uint64_t> nanosecondsPerTick{0};  // fixed point, 0 until measured

  CounterScale() : startNanoseconds(MonotonicNanoseconds()), startTicks(__rdtsc()), usable(CounterIsSteady()) {}
};

CounterScale& Scale() {
  static CounterScale scale;
  return scale;
}

#endif

}  // namespace

std::int64_t TimelineNanoseconds() {
#if defined(__x86_64__) && defined(__linux__)
  CounterScale& scale = Scale();
  if (scale.usable) {
    std::uint64_t const perTick = scale.nanosecondsPerTick.load(std::memory_order_relaxed);
    if (perTick > 0) {
      // Other cores' counters may be a few ticks behind the start: a
      // difference "below" zero counts as none.
      std::uint64_t const ticks = __rdtsc();
      std::uint64_t const elapsed = ticks > scale.startTicks ? ticks - scale.startTicks : 0;
      auto const nanoseconds = static_cast<unsigned __int128>(elapsed) * perTick >> kScaleShift;
      return scale.startNanoseconds + static_cast<std::int64_t>(nanoseconds);
    }
    // The counter is read only once the time has come, beside the clock.
    std::int64_t const now = MonotonicNanoseconds();
    if (now - scale.startNanoseconds < kCalibration) return now;
    std::uint64_t const ticks = __rdtsc();
    if (ticks > scale.startTicks) {
      auto const perTick = (static_cast<unsigned __int128>(now - scale.startNanoseconds) << kScaleShift) /
                           (ticks - scale.startTicks);
      scale.nanosecondsPerTick.store(static_cast<std::uint64_t>(perTick), std::memory_order_relaxed);
    }
    return now;
  }
#endif
  return MonotonicNanoseconds();
}

}  // namespace kor_detail
