// MemoryDestination: output kept in memory, for tests that read back what a
// writer produced without a file.
#ifndef KOR_MEMORY_DESTINATION_H_
#define KOR_MEMORY_DESTINATION_H_

#include <mutex>
#include <string>

#include "Destination.h"

namespace kor_detail {

class MemoryDestination final : public Destination {
 public:
  bool Write(char const* bytes, std::size_t size) override {
    std::lock_guard<std::mutex> lock(_mutex);
    _text.append(bytes, size);
    return true;
  }
  bool Flush() override { return true; }

  // Everything written so far.
  std::string Text() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _text;
  }

  // Everything written since the last Take, which is then forgotten: for
  // a reader that checks the output piece by piece.
  std::string Take() {
    std::lock_guard<std::mutex> lock(_mutex);
    std::string taken;
    taken.swap(_text);
    return taken;
  }

 private:
  std::mutex _mutex;
  std::string _text;
};

}  // namespace kor_detail

#endif  // KOR_MEMORY_DESTINATION_H_
