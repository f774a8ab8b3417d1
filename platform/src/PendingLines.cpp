// Portable: the unfinished lines of each thread.
#include "PendingLines.h"

#include <string>
#include <vector>

namespace kor_detail {

namespace {

struct PendingLine {
  Destination* destination;
  std::string bytes;
};

struct ThreadLines {
  std::vector<PendingLine> lines;
  std::size_t latest = 0;  // the line written last: most pieces go to it again
};

// Plain data, so that it stays readable while the thread ends, after the
// thread's objects with destructors are gone.
thread_local ThreadLines* tLines = nullptr;
thread_local bool tEnded = false;

// A file reports its own failures, and a standard stream that fails (one
// the program closed) leaves nothing to be done: the result is not needed.
void Send(Destination* destination, char const* bytes, std::size_t size) {
  static_cast<void>(destination->Write(bytes, size));
}

// Hands on the thread's unfinished lines when the thread ends.
class LinesCloser {
 public:
  ~LinesCloser() {
    tEnded = true;
    ThreadLines* const lines = tLines;
    tLines = nullptr;
    if (lines == nullptr) return;
    for (PendingLine& line : lines->lines) {
      if (!line.bytes.empty()) Send(line.destination, line.bytes.data(), line.bytes.size());
    }
    delete lines;
  }
};

thread_local LinesCloser tCloser;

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
  if (tEnded) {
    Send(destination, bytes, size);
    return;
  }
  if (tLines == nullptr) {
    static_cast<void>(&tCloser);  // its first use on a thread arms its destructor
    tLines = new ThreadLines();
  }
  std::string& held = HeldFor(*tLines, destination);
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
  if (tLines == nullptr) return;
  std::string& held = HeldFor(*tLines, destination);
  if (held.empty()) return;
  Send(destination, held.data(), held.size());
  held.clear();
}

}  // namespace kor_detail
