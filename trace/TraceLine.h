// The lines of trace channels: each thread composes its lines in a buffer of
// its own and keeps track of the channels on which it has left a line open,
// so that threads writing on one channel never share a line.
#ifndef PLMTESK_TRACE_LINE_H_
#define PLMTESK_TRACE_LINE_H_

#include <initializer_list>
#include <string>
#include <string_view>

namespace plmtesk {

// The size of a thread's line buffer, terminating zero included.
constexpr int kLineBufferSize = 1024;

// The level given with every text; KorTrace writes every level alike.
constexpr int kOutputLevel = 2;

// What a destroyed channel shows in place of its name, in its headers and
// in its coverage lines.
constexpr char kDeletedName[] = "<deleted>";

// The calling thread's line buffer, kLineBufferSize bytes.
char* LineBuffer();

// Composes in the calling thread's line buffer the header of a line of the
// channel `name` (of `nameLength` characters) at the indentation level
// `level` (no unit while it is negative), then `pieces`, and ends the text
// with a zero. A null name is a destroyed channel: its header is
// "<deleted>" alone. False when everything does not fit, and the buffer
// holds nothing of use.
bool ComposeLine(char const* name, int nameLength, int level, std::initializer_list<std::string_view> pieces);

// The header alone, however deep the level: composed in the line buffer, or
// in `large` when it does not fit there.
char const* ComposeHeader(char const* name, int nameLength, int level, std::string& large);

// Whether the calling thread's next output on the channel `serial` begins a
// line, as it does until the thread leaves a line open on it.
bool AtLineStart(unsigned serial);
void SetAtLineStart(unsigned serial, bool atStart);

}  // namespace plmtesk

#endif  // PLMTESK_TRACE_LINE_H_
