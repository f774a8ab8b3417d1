// Portable: the unfinished lines of each thread.
#include "PendingLines.h"

#include <vector>

#include "ByteBuffer.h"
#include "ThreadSlot.h"

namespace kor_detail {

namespace {

// A file reports its own failures, and a standard stream that fails (one
// the program closed) leaves nothing to be done: the result is not needed.
void Send(Destination* destination, char const* bytes, std::size_t size) {
  static_cast<void>(destination->Write(bytes, size));
}

struct PendingLine {
  Destination* destination;
  ByteBuffer bytes;
};

// The calling thread's unfinished lines, handed on as they are when the
// thread ends.
struct ThreadLines {
  ThreadLines() = default;
  ThreadLines(ThreadLines const&) = delete;
  ThreadLines& operator=(ThreadLines const&) = delete;
  ~ThreadLines() {
    for (PendingLine& line : lines) {
      if (!line.bytes.empty()) Send(line.destination, line.bytes.data(), line.bytes.size());
    }
  }

  std::vector<PendingLine> lines;
  PendingLine* latest = nullptr;  // the line written last: most pieces go to it again
};

using ThreadLinesSlot = ThreadSlot<ThreadLines, ThreadStateKind::kPendingLines>;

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
  ThreadLines* const lines = ThreadLinesSlot::Get();
  if (lines == nullptr) {  // the thread is ending
    Send(destination, bytes, size);
    return;
  }
  ByteBuffer& held = LineFor(*lines, destination).bytes;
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
  ThreadLines* const lines = ThreadLinesSlot::Find();
  if (lines == nullptr) return;
  ByteBuffer& held = LineFor(*lines, destination).bytes;
  if (held.empty()) return;
  Send(destination, held.data(), held.size());
  held.clear();
}

}  // namespace kor_detail
