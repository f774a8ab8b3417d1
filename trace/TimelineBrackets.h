// Brackets on the timeline that ZUX_TRACE_EVENTS names: each closed bracket
// becomes a complete event of its thread.
#ifndef PLMTESK_TIMELINE_BRACKETS_H_
#define PLMTESK_TIMELINE_BRACKETS_H_

namespace plmtesk {

// Notes when the bracket `step` begins, on the calling thread.
void BeginTimelineBracket(void const* step);

// Writes the event of the bracket `step` as it ends: named after
// `function`, with the channel `channel` as its category (null: the
// channel was destroyed).
void EndTimelineBracket(void const* step, char const* channel, char const* function);

}  // namespace plmtesk

#endif  // PLMTESK_TIMELINE_BRACKETS_H_
