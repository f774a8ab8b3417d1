// The monotonic clock of timelines: nanoseconds, read without entering the
// kernel and as cheaply as the system allows, for two readings per event.
#ifndef KOR_TIMELINE_CLOCK_H_
#define KOR_TIMELINE_CLOCK_H_

#include <cstdint>

namespace kor_detail {

// Nanoseconds since an arbitrary start, never going back. Readings of all
// threads are on one scale.
std::int64_t TimelineNanoseconds();

}  // namespace kor_detail

#endif  // KOR_TIMELINE_CLOCK_H_
