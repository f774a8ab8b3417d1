// Portable: the unfinished lines of each thread.
#include "PendingLines.h"

#include <string>
#include <vector>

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
  std::string bytes;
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
  std::size_t latest = 0;  // the line written last: most pieces go to it again
};

using ThreadLinesSlot = ThreadSlot<ThreadLines>;

std::size_t WholeLength(char const* bytes, std::size_t size) {
  for (std::size_t end = size; end > 0; --end) {
    if (bytes[end - 1] == '\n') return end;
  }
  return 0;
}

std::string& HeldFor(ThreadLines& lines, Destination* destination) {
  if (lines.latest < lines.lines.size() && lines.lines[lines.latest].destination == destination) {
    return lines.lines[lines.latest].bytes;
  }
  for (std::size_t i = 0; i < lines.lines.size(); ++i) {
    if (lines.lines[i].destination == destination) {
      lines.latest = i;
      return lines.lines[i].bytes;
    }
  }
  lines.latest = lines.lines.size();
  lines.lines.push_back(PendingLine{destination, std::string()});
  return lines.lines.back().bytes;
}

}  // namespace

void WritePiece(Destination* destination, char const* bytes, std::size_t size) {
  if (size == 0) return;
  ThreadLines* const lines = ThreadLinesSlot::Get();
  if (lines == nullptr) {  // the thread is ending
    Send(destination, bytes, size);
    return;
  }
  std::string& held = HeldFor(*lines, destination);
  std::size_t const whole = WholeLength(bytes, size);
  if (whole == 0) {
    held.append(bytes, size);
    return;
  }
  if (held.empty()) {
    Send(destination, bytes, whole);
  } else {
    held.append(bytes, whole);
    Send(destination, held.data(), held.size());
    held.clear();
  }
  held.assign(bytes + whole, size - whole);
}


void HandOnPieces(Destination* destination) {
  ThreadLines* const lines = ThreadLinesSlot::Find();
  if (lines == nullptr) return;
  std::string& held = HeldFor(*lines, destination);
  if (held.empty()) return;
  Send(destination, held.data(), held.size());
  held.clear();
}

}  // namespace kor_detail
