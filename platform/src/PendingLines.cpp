// Portable: the unfinished lines of each thread.
#include "PendingLines.h"

#include <vector>

#include "ByteBuffer.h"

namespace kor_detail {

namespace {

struct PendingLine {
  Destination* destination;
  ByteBuffer bytes;
};

struct ThreadLines {
  std::vector<PendingLine> lines;
  PendingLine* latest = nullptr;  // the line written last: most pieces go to it again
};

// The calling thread's lines. Plain data, so that it stays readable while
// the thread ends, after the thread's objects with destructors are gone.
struct ThreadState {
  ThreadLines* lines;
  bool ended;
};
thread_local ThreadState tState = {nullptr, false};

// A file reports its own failures, and a standard stream that fails (one
// the program closed) leaves nothing to be done: the result is not needed.
void Send(Destination* destination, char const* bytes, std::size_t size) {
  static_cast<void>(destination->Write(bytes, size));
}

// Hands on the thread's unfinished lines when the thread ends.
class LinesCloser {
 public:
  ~LinesCloser() {
    ThreadState& state = tState;
    state.ended = true;
    ThreadLines* const lines = state.lines;
    state.lines = nullptr;
    if (lines == nullptr) return;
    for (PendingLine& line : lines->lines) {
      if (!line.bytes.empty()) Send(line.destination, line.bytes.data(), line.bytes.size());
    }
    delete lines;
  }
};

thread_local LinesCloser tCloser;

PendingLine& FindLine(ThreadLines& lines, Destination* destination) {
  for (PendingLine& line : lines.lines) {
    if (line.destination == destination) return *(lines.latest = &line);
  }
  lines.lines.push_back(PendingLine{destination, ByteBuffer()});
  return *(lines.latest = &lines.lines.back());
}

inline PendingLine& LineFor(ThreadLines& lines, Destination* destination) {
  if (lines.latest != nullptr && lines.latest->destination == destination) return *lines.latest;
  return FindLine(lines, destination);
}

}  // namespace

void WritePiece(Destination* destination, char const* bytes, std::size_t size) {
  if (size == 0) return;
  ThreadState& state = tState;
  if (state.ended) {
    Send(destination, bytes, size);
    return;
  }
  if (state.lines == nullptr) {
    static_cast<void>(&tCloser);  // its first use on a thread arms its destructor
    state.lines = new ThreadLines();
  }
  ByteBuffer& held = LineFor(*state.lines, destination).bytes;
  // Held until a piece ends a line. A newline inside a piece (a text with
  // several lines) is held with it: the thread's bytes still go out
  // together, and no line is ever cut.
  if (bytes[size - 1] != '\n') {
    held.Append(bytes, size);
  } else if (held.empty()) {
    Send(destination, bytes, size);
  } else {
    held.Append(bytes, size);
    Send(destination, held.data(), held.size());
    held.clear();
  }
}

void HandOnPieces(Destination* destination) {
  ThreadLines* const lines = tState.lines;
  if (lines == nullptr) return;
  ByteBuffer& held = LineFor(*lines, destination).bytes;
  if (held.empty()) return;
  Send(destination, held.data(), held.size());
  held.clear();
}

}  // namespace kor_detail
