// Destination: where the library's text output goes, a standard stream, a
// file or memory. Every writer hands it whole lines, each line in one call,
// so that lines of different threads never mix.
#ifndef KOR_DESTINATION_H_
#define KOR_DESTINATION_H_

#include <cstddef>

namespace kor_detail {

// One kind per file: StreamDestination, FileDestination, MemoryDestination.
// Each takes one lock per call, or none where the stream below is whole
// already.
class Destination {
 public:
  virtual ~Destination() = default;

  // Takes `size` bytes, whole lines as a rule. False when they could not be
  // handed on.
  [[nodiscard]] virtual bool Write(char const* bytes, std::size_t size) = 0;
  // Hands everything taken so far to the system.
  [[nodiscard]] virtual bool Flush() = 0;
};

}  // namespace kor_detail

#endif  // KOR_DESTINATION_H_
