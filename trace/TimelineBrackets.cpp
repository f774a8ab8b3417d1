// The begin times of each thread's open brackets, and their events.
#include "TimelineBrackets.h"

#include <cstdint>

#include "KorTimeline.h"
#include "ThreadLocalAddress.h"
#include "TraceLine.h"
#include "TraceSettings.h"

namespace plmtesk {

namespace {

// The calling thread's open brackets, innermost last. Plain data, ready on
// every thread. Brackets deeper than this have no event; those within it
// keep theirs.
constexpr unsigned kMaxOpenBrackets = 1024;
struct OpenBracket {
  void const* step;
  std::int64_t begin;
};
struct OpenBrackets {
  unsigned depth;  // brackets begun, counted beyond the capacity too
  OpenBracket brackets[kMaxOpenBrackets];
};
thread_local OpenBrackets tOpen;

}  // namespace

void BeginTimelineBracket(void const* step) {
  OpenBrackets& open = *kor_detail::ThreadLocalAddress(tOpen);
  if (open.depth < kMaxOpenBrackets) open.brackets[open.depth] = OpenBracket{step, KorTimelineNow()};
  ++open.depth;
}

void EndTimelineBracket(void const* step, char const* channel, char const* function) {
  OpenBrackets& open = *kor_detail::ThreadLocalAddress(tOpen);
  if (open.depth == 0) return;
  unsigned const kept = open.depth < kMaxOpenBrackets ? open.depth : kMaxOpenBrackets;
  --open.depth;
  // A bracket beyond the capacity has no entry, and no event.
  if (open.depth >= kMaxOpenBrackets) return;
  // Steps end in the reverse order of their beginnings; one that ends out of
  // order (a step on the heap) finds its own entry further down.
  unsigned found = kept;
  while (found > 0 && open.brackets[found - 1].step != step) --found;
  if (found == 0) return;
  std::int64_t const begin = open.brackets[found - 1].begin;
  for (unsigned i = found; i < kept; ++i) open.brackets[i - 1] = open.brackets[i];
  // A failure (a timeline already complete at exit) drops the event.
  static_cast<void>(KorTimelineComplete(gTraceSwitches.timeline, function != nullptr ? function : "",
                                        channel != nullptr ? channel : kDeletedName, begin, KorTimelineNow(),
                                        KorTimelineThreadId(), nullptr, 0));
}

}  // namespace plmtesk
