// Windows: the monotonic clock on the performance counter.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "TimelineClock.h"

namespace kor_detail {

std::int64_t TimelineNanoseconds() {
  static LONGLONG const frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return value.QuadPart;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart / frequency * 1000000000 + counter.QuadPart % frequency * 1000000000 / frequency;
}

}  // namespace kor_detail
