// Performance events: timed, named spans written as a timeline file.
//
// When the environment variable KOR_PCS_EVENTS names a file, the first
// KorSysPCSBeginEvent of the process creates (or truncates) it, and every
// event ended before process exit is written there in the Chrome trace event
// format: a JSON object whose "traceEvents" array holds one complete event
// ("ph":"X") per begin/end pair. The file opens as a timeline in Perfetto UI
// (ui.perfetto.dev) or chrome://tracing.
//
//   int event;
//   if (KorSysPCSBeginEvent(1, "Orders", "Place", &event) >= 0) {
//     KorSysPCSAddField("item", "teapot", &event);
//     ...
//     KorSysPCSEndEvent(&event);
//   }
//
// An event is named "a.b" from the two texts of its begin, has the kind as
// its category ("cat"), its begin time ("ts") and duration ("dur") in
// microseconds since the file was opened, the process and the thread that
// began it ("pid", "tid"), and its fields as "args". Texts are escaped for
// JSON and ill-formed UTF-8 becomes U+FFFD; a null text counts as empty.
//
// The file is completed and closed by an exit callback, so it is valid JSON
// after a normal exit; events still open then are left out, and events begun
// or ended later are not written. The events are for one thread at a time.
#ifndef KOR_SYS_PCS_H_
#define KOR_SYS_PCS_H_

#include "KorResult.h"
#include "KorSystemExport.h"

// Begins an event and stores its handle in `*handle`. Negative when no event
// can be begun: KOR_PCS_EVENTS is not set, its file could not be opened or
// was already closed at exit (E_FAIL), too many events are open at once
// (E_OUTOFMEMORY), or `handle` is null (E_INVALIDARG). On failure `*handle`
// is -1.
KORSYSTEM_EXPORT HRESULT KorSysPCSBeginEvent(int kind, char const* a, char const* b, int* handle);

// Adds a field to the open event `*handle`; E_INVALIDARG when it is not open.
KORSYSTEM_EXPORT HRESULT KorSysPCSAddField(char const* name, char const* value, int* handle);

// Ends the open event `*handle` with one buffered write and sets `*handle` to
// -1. E_INVALIDARG when the handle designates no open event (for instance
// one already ended through a copy of the handle), E_FAIL when the file was
// closed meanwhile.
KORSYSTEM_EXPORT HRESULT KorSysPCSEndEvent(int* handle);

#endif  // KOR_SYS_PCS_H_
