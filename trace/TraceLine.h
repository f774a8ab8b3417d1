// The lines of trace channels: each thread composes its lines in a buffer of
// its own and keeps track of the channels on which it has left a line open,
// so that threads writing on one channel never share a line.
#ifndef PLMTESK_TRACE_LINE_H_
#define PLMTESK_TRACE_LINE_H_

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ThreadLocalAddress.h"

namespace plmtesk {

// The size of a thread's line buffer, terminating zero included.
constexpr int kLineBufferSize = 1024;

// The level given with every text; KorTrace writes every level alike.
constexpr int kOutputLevel = 2;

// What a destroyed channel shows in place of its name, in its headers and
// in its coverage lines.
constexpr char kDeletedName[] = "<deleted>";

// One thread's line state. Plain data without set-up, so that it is ready
// on every thread and stays usable while a thread ends.
class ThreadLines {
 public:
  // Whether the thread's next output on the channel `serial` begins a line,
  // as it does until the thread leaves a line open on it.
  bool AtLineStart(unsigned serial) const {
    for (unsigned i = 0; i < _openCount; ++i) {
      if (_open[i] == serial) return false;
    }
    return true;
  }
  void SetAtLineStart(unsigned serial, bool atStart) {
    // Most lines are begun and ended by one thread on one channel at a time.
    if (atStart ? _openCount == 0 : _openCount == 1 && _open[0] == serial) return;
    ChangeOpenLines(serial, atStart);
  }

  // Composes in the line buffer the header of a line of the channel `name`
  // (of `nameLength` characters) at the indentation level `level` (no unit
  // while it is negative), then `pieces`. A null name is a destroyed
  // channel: its header is "<deleted>" alone. Gives the length, or 0 when
  // everything does not fit.
  std::size_t Compose(char const* name, int nameLength, int level, std::initializer_list<std::string_view> pieces);
  char const* Buffer() const { return _buffer; }

 private:
  void ChangeOpenLines(unsigned serial, bool atStart);

  // A thread that leaves lines open on more channels than this at once
  // gives a header again to one of them.
  static constexpr unsigned kMaxOpenLines = 32;

  unsigned _openCount;
  unsigned _open[kMaxOpenLines];
  char _buffer[kLineBufferSize];
};

// The calling thread's line state. Reached directly: it needs no set-up
// (the library is built with -fno-extern-tls-init where the compiler has it).
extern thread_local ThreadLines tThreadLines;
inline ThreadLines& ThisThreadLines() { return *kor_detail::ThreadLocalAddress(tThreadLines); }

// The header alone, however deep the level, for a header that does not fit
// the line buffer: composed in `large`.
std::string_view ComposeLargeHeader(char const* name, int nameLength, int level, std::string& large);

}  // namespace plmtesk

#endif  // PLMTESK_TRACE_LINE_H_
