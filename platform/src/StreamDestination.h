// StreamDestination: the C runtime's standard output or standard error.
#ifndef KOR_STREAM_DESTINATION_H_
#define KOR_STREAM_DESTINATION_H_

#include <atomic>
#include <cstdio>

#include "Destination.h"

namespace kor_detail {

// Hands each line to the C runtime's stream at once, in one fwrite, which
// the runtime keeps whole against other threads: the lines stay in order
// with what the program itself prints there, and the stream's buffering is
// the runtime's own.
//
// That buffer is out of a crash's reach (the runtime's lock may be held),
// so for the crash hand-off the stream is flushed after every Write
// instead: a piped or redirected stream then loses nothing.
class StreamDestination final : public Destination {
 public:
  explicit StreamDestination(std::FILE* stream) : _stream(stream), _flushEachWrite(false) {}

  bool Write(char const* bytes, std::size_t size) override {
    bool const written = std::fwrite(bytes, 1, size, _stream) == size;
    if (!_flushEachWrite.load(std::memory_order_relaxed)) return written;
    return Flush() && written;
  }
  bool Flush() override { return std::fflush(_stream) == 0; }

  // From now on every Write is flushed; what the stream holds goes now.
  void FlushEachWrite() {
    _flushEachWrite.store(true, std::memory_order_relaxed);
    static_cast<void>(Flush());  // a failing stream loses its lines anyway
  }

 private:
  std::FILE* _stream;
  std::atomic<bool> _flushEachWrite;
};

}  // namespace kor_detail

#endif  // KOR_STREAM_DESTINATION_H_
