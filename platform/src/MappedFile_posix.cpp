// POSIX: files mapped with mmap, their space reserved with posix_fallocate.
#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "MappedFile.h"

namespace kor_detail {

namespace {

// Reserved and mapped at a time; a whole number of pages on every system.
constexpr std::size_t kChunk = 64 * 1024;

#if defined(MAP_POPULATE)
// The chunk's pages are made at once, rather than one fault each on the
// first write to them.
constexpr int kMapFlags = MAP_SHARED | MAP_POPULATE;
#else
constexpr int kMapFlags = MAP_SHARED;
#endif

class PosixMappedFile final : public MappedFile {
 public:
  explicit PosixMappedFile(int descriptor) : _descriptor(descriptor) {}
  ~PosixMappedFile() override { Unmap(); }

  // Reserves one more chunk on the disk.
  bool Reserve(std::string* reason) {
    int const error = posix_fallocate(_descriptor, static_cast<off_t>(_reserved), kChunk);
    if (error != 0) {
      *reason = std::strerror(error);
      return false;
    }
    _reserved += kChunk;
    return true;
  }

  bool Append(char const* bytes, std::size_t size, std::string* reason) override {
    // Everything is reserved before anything is copied: all or nothing.
    while (_written + size > _reserved) {
      if (!Reserve(reason)) return false;
    }
    while (size > 0) {
      if (_mapping == nullptr || _written == _mappedAt + kChunk) {
        if (!MapChunkAt(_written / kChunk * kChunk, reason)) return false;
      }
      std::size_t const room = _mappedAt + kChunk - _written;
      std::size_t const part = size < room ? size : room;
      std::memcpy(static_cast<char*>(_mapping) + (_written - _mappedAt), bytes, part);
      _written += part;
      bytes += part;
      size -= part;
    }
    return true;
  }

  bool Finish() override {
    Unmap();
    return ftruncate(_descriptor, static_cast<off_t>(_written)) == 0 &&
           lseek(_descriptor, static_cast<off_t>(_written), SEEK_SET) >= 0;
  }

  // Maps the chunk at `offset` in place of the one mapped.
  bool MapChunkAt(std::size_t offset, std::string* reason) {
    Unmap();
    void* const mapping = mmap(nullptr, kChunk, PROT_WRITE, kMapFlags, _descriptor, static_cast<off_t>(offset));
    if (mapping == MAP_FAILED) {
      *reason = std::strerror(errno);
      return false;
    }
    _mapping = mapping;
    _mappedAt = offset;
    return true;
  }

 private:
  void Unmap() {
    if (_mapping != nullptr) munmap(_mapping, kChunk);
    _mapping = nullptr;
  }

  int const _descriptor;
  std::size_t _written = 0;   // bytes appended, at the start of the file
  std::size_t _reserved = 0;  // bytes of the file reserved on the disk
  void* _mapping = nullptr;   // the chunk at _mappedAt, or null
  std::size_t _mappedAt = 0;
};

}  // namespace

std::unique_ptr<MappedFile> MappedFile::Map(NativeFile file) {
  // A file system that cannot reserve space, or a full disk from the start:
  // the file is written as any other, whose writes say what went wrong.
  auto mapped = std::make_unique<PosixMappedFile>(static_cast<int>(file));
  std::string reason;
  if (!mapped->Reserve(&reason) || !mapped->MapChunkAt(0, &reason)) return nullptr;
  return mapped;
}

}  // namespace kor_detail
