// ByteBuffer: bytes gathered for one write, in storage grown by doubling and
// never shrunk, so that once a few lines or events have passed, gathering
// more costs a copy and no call.
#ifndef KOR_BYTE_BUFFER_H_
#define KOR_BYTE_BUFFER_H_

#include <cstddef>
#include <cstring>
#include <memory>

namespace kor_detail {

class ByteBuffer {
 public:
  bool empty() const { return _size == 0; }
  char const* data() const { return _bytes.get(); }
  std::size_t size() const { return _size; }
  void clear() { _size = 0; }

  void Append(char const* bytes, std::size_t size) {
    std::memcpy(Room(size), bytes, size);
    _size += size;
  }

  // Room for `size` more bytes after the end: write them there, then say
  // where they end with EndAt.
  char* Room(std::size_t size) {
    if (_size + size > _capacity) Grow(_size + size);
    return _bytes.get() + _size;
  }
  void EndAt(char const* end) { _size = static_cast<std::size_t>(end - _bytes.get()); }

  void swap(ByteBuffer& other) {
    _bytes.swap(other._bytes);
    std::swap(_size, other._size);
    std::swap(_capacity, other._capacity);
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

}  // namespace kor_detail

#endif  // KOR_BYTE_BUFFER_H_
