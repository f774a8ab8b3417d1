// StreamDestination: the C runtime's standard output or standard error.
#ifndef KOR_STREAM_DESTINATION_H_
#define KOR_STREAM_DESTINATION_H_

#include <cstdio>

#include "Destination.h"

namespace kor_detail {

// Hands each line to the C runtime's stream at once, in one fwrite, which
// the runtime keeps whole against other threads: the lines stay in order
// with what the program itself prints there, and the stream's buffering is
// the runtime's own.
class StreamDestination final : public Destination {
 public:
  explicit StreamDestination(std::FILE* stream) : _stream(stream) {}

  bool Write(char const* bytes, std::size_t size) override { return std::fwrite(bytes, 1, size, _stream) == size; }
  bool Flush() override { return std::fflush(_stream) == 0; }

 private:
  std::FILE* _stream;
};

}  // namespace kor_detail

#endif  // KOR_STREAM_DESTINATION_H_
