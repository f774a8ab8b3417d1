// KorTimeline: files of timed events in the Chrome trace event format, which
// Perfetto UI (ui.perfetto.dev) and chrome://tracing open as timelines.
//
//   int const timeline = KorTimelineOpen("/tmp/run.json");
//   std::int64_t const begin = KorTimelineNow();
//   ...
//   KorTimelineComplete(timeline, "Parse", "Orders", begin, KorTimelineNow(), KorTimelineThreadId(), nullptr, 0);
//
// A file is opened once per path for the process: whoever names the same
// path writes into the same file, so that trace brackets and counter blocks
// can share one timeline. The file is a JSON object whose "traceEvents"
// array holds the events: complete events ("ph":"X") with their begin
// ("ts") and duration ("dur") in microseconds of a monotonic clock, instant
// events ("ph":"i"), and one metadata event ("ph":"M") naming each thread
// that writes. Texts are escaped for JSON, ill-formed UTF-8 becomes U+FFFD,
// and a null text counts as empty.
//
// Events are buffered per thread, so that writing one takes no lock shared
// with other threads: a thread's events reach the file when its buffer
// fills (written by the library's writer thread where there is one), when
// the thread ends, and at process exit, when the file is completed. So the file is valid JSON after a normal exit or exit() from
// anywhere, and after a crash while the crash hand-off is on (KorCrash.h),
// which completes it with the events of the threads not adding one at that
// moment; after a kill it holds every event that reached it and lacks its
// closing "]}", which Perfetto accepts. Events written after the file was
// completed are dropped.
#ifndef KOR_TIMELINE_H_
#define KOR_TIMELINE_H_

#include <cstdint>

#include "KorResult.h"
#include "KorSystemExport.h"

// A field of an event's "args": a name and a text.
struct KorTimelineField {
  char const* name;
  char const* value;
};

// The timeline file at the UTF-8 `path`: created (or emptied) at its first
// opening in the process, the same timeline at every later one. Gives its
// handle, 1 or more, or 0 when the file cannot be opened.
KORSYSTEM_EXPORT int KorTimelineOpen(char const* path);

// Microseconds of the monotonic clock that events are timed by, counted from
// the first opening of a timeline in the process.
KORSYSTEM_EXPORT std::int64_t KorTimelineNow();

// The identifier of the calling thread that events show.
KORSYSTEM_EXPORT std::uint32_t KorTimelineThreadId();

// Adds a complete event named `name` in `category`, from `begin` to `end`
// (KorTimelineNow readings), of the thread `threadId`, with `count` fields
// as "args" (null `fields`: no "args" at all).
// S_OK; E_INVALIDARG for a handle that no opening gave, E_FAIL when the
// file is complete already (the event is dropped).
KORSYSTEM_EXPORT HRESULT KorTimelineComplete(int timeline, char const* name, char const* category, std::int64_t begin,
                                          std::int64_t end, std::uint32_t threadId, KorTimelineField const* fields,
                                          int count);

// Adds an instant event of the calling thread at this moment; results as
// for KorTimelineComplete.
KORSYSTEM_EXPORT HRESULT KorTimelineInstant(int timeline, char const* name, char const* category,
                                         KorTimelineField const* fields, int count);

#endif  // KOR_TIMELINE_H_
