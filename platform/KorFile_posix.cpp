// POSIX only: the system calls behind KorFile, on file descriptors.
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "FileSystemCalls.h"

namespace kor_file_detail {

bool OpenForWriting(char const* path, NativeFile* file) {
  int descriptor;
  do {
    // A signal can interrupt the call before the file is open, so EINTR means another try, not a
    // refusal.
    descriptor = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return false;
  *file = descriptor;
  return true;
}

bool WriteAll(NativeFile file, char const* bytes, std::size_t size) {
  while (size > 0) {
    // write may take fewer bytes than asked: if 4 of 10 go out, the next round sends the remaining
    // 6.
    ssize_t const done = write(static_cast<int>(file), bytes, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

bool Close(NativeFile file) { return close(static_cast<int>(file)) == 0; }

}  // namespace kor_file_detail
