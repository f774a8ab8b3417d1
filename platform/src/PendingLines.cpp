// Portable: the unfinished lines of each thread.
#include "PendingLines.h"

#include <cstring>
#include <memory>
#include <vector>

#include "ThreadEnd.h"

namespace kor_detail {

namespace {

// The bytes of one unfinished line. Grown by doubling and never shrunk, so
// that the pieces of a line are copied without a call once the thread has
// written a few lines.
class HeldBytes {
 public:
  bool empty() const { return _size == 0; }
  char const* data() const { return _bytes.get(); }
  std::size_t size() const { return _size; }
  void clear() { _size = 0; }

  void Append(char const* bytes, std::size_t size) {
    if (_size + size > _capacity) Grow(_size + size);
    std::memcpy(_bytes.get() + _size, bytes, size);
    _size += size;
  }

 private:
  void Grow(std::size_t needed) {
    std::size_t capacity = _capacity < 128 ? 128 : _capacity;
    while (capacity < needed) capacity *= 2;
    std::unique_ptr<char[]> bytes(new char[capacity]);
    if (_size > 0) std::memcpy(bytes.get(), _bytes.get(), _size);
    _bytes = std::move(bytes);
    _capacity = capacity;
  }

  std::unique_ptr<char[]> _bytes;
  std::size_t _size = 0;
  std::size_t _capacity = 0;
};

struct PendingLine {
  Destination* destination;
  HeldBytes bytes;
};

struct ThreadLines {
  std::vector<PendingLine> lines;
  PendingLine* latest = nullptr;  // the line written last: most pieces go to it again
};

// A file reports its own failures, and a standard stream that fails (one
// the program closed) leaves nothing to be done: the result is not needed.
void Send(Destination* destination, char const* bytes, std::size_t size) {
  static_cast<void>(destination->Write(bytes, size));
}

// Hands on a thread's unfinished lines when the thread ends.
void EndLines(void* state) {
  ThreadLines* const lines = static_cast<ThreadLines*>(state);
  for (PendingLine& line : lines->lines) {
    if (!line.bytes.empty()) Send(line.destination, line.bytes.data(), line.bytes.size());
  }
  delete lines;
}

PendingLine& FindLine(ThreadLines& lines, Destination* destination) {
  for (PendingLine& line : lines.lines) {
    if (line.destination == destination) return *(lines.latest = &line);
  }
  lines.lines.push_back(PendingLine{destination, HeldBytes()});
  return *(lines.latest = &lines.lines.back());
}

inline PendingLine& LineFor(ThreadLines& lines, Destination* destination) {
  if (lines.latest != nullptr && lines.latest->destination == destination) return *lines.latest;
  return FindLine(lines, destination);
}

}  // namespace

void WritePiece(Destination* destination, char const* bytes, std::size_t size) {
  if (size == 0) return;
  void* const state = ThreadState(ThreadSlot::kPendingLines);
  if (state == kThreadEnded) {
    Send(destination, bytes, size);
    return;
  }
  ThreadLines* lines = static_cast<ThreadLines*>(state);
  if (lines == nullptr) {
    lines = new ThreadLines();
    if (!SetThreadState(ThreadSlot::kPendingLines, lines, EndLines)) {
      delete lines;
      Send(destination, bytes, size);
      return;
    }
  }
  HeldBytes& held = LineFor(*lines, destination).bytes;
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
  void* const state = ThreadState(ThreadSlot::kPendingLines);
  if (state == nullptr || state == kThreadEnded) return;
  HeldBytes& held = LineFor(*static_cast<ThreadLines*>(state), destination).bytes;
  if (held.empty()) return;
  Send(destination, held.data(), held.size());
  held.clear();
}

}  // namespace kor_detail
