// POSIX: the system calls behind the library's files, on file descriptors.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "NativeFile.h"

namespace kor_detail {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Moves a descriptor that landed on a standard stream's number (a process
// started with that stream closed) above them, so that what the program
// writes to that stream never lands in the file.
bool KeepAboveStandardStreams(int* descriptor, std::string* reason) {
  if (*descriptor > STDERR_FILENO) return true;
  int const moved = fcntl(*descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  int const error = errno;
  close(*descriptor);
  if (moved < 0) {
    *reason = Reason(error);
    return false;
  }
  *descriptor = moved;
  return true;
}

}  // namespace

bool OpenForWriting(char const* path, FileMode mode, NativeFile* file, std::string* reason) {
  int const opening = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (mode == FileMode::kCreate ? O_TRUNC : O_APPEND);
  int descriptor;
  do {
    descriptor = open(path, opening, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    // A FIFO without a reader refuses a non-blocking open with ENXIO.
    *reason = Reason(errno);
    return false;
  }
  if (!KeepAboveStandardStreams(&descriptor, reason)) return false;
  // A regular file that is created here is opened for reading too, so that
  // it may be mapped; special files keep the write-only open, which is what
  // refuses a FIFO without a reader.
  struct stat status;
  if (mode == FileMode::kCreate && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    int readable = open(path, O_RDWR | O_CLOEXEC);
    std::string ignored;
    if (readable >= 0 && KeepAboveStandardStreams(&readable, &ignored)) {
      close(descriptor);
      descriptor = readable;
    }
  }
  // Opened without waiting; written like any other file, waiting for a slow reader.
  int const flags = fcntl(descriptor, F_GETFL);
  if (flags >= 0) fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  *file = descriptor;
  return true;
}

bool IsRegularFile(NativeFile file) {
  struct stat status;
  return fstat(static_cast<int>(file), &status) == 0 && S_ISREG(status.st_mode);
}

bool WriteAll(NativeFile file, char const* bytes, std::size_t size, std::size_t* written, std::string* reason) {
  *written = WriteAsTaken(file, bytes, size);
  if (*written == size) return true;
  *reason = errno != 0 ? Reason(errno) : "nothing written";
  return false;
}

std::size_t WriteAsTaken(NativeFile file, char const* bytes, std::size_t size) {
  std::size_t written = 0;
  while (written < size) {
    ssize_t const done = write(static_cast<int>(file), bytes + written, size - written);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      if (done == 0) errno = 0;
      break;
    }
    written += static_cast<std::size_t>(done);
  }
  return written;
}

std::uint64_t FileSize(NativeFile file) {
  struct stat status;
  if (fstat(static_cast<int>(file), &status) != 0 || status.st_size < 0) return 0;
  return static_cast<std::uint64_t>(status.st_size);
}

bool Truncate(NativeFile file, std::uint64_t size) {
  // The next write goes where the file now ends, not after a hole.
  int const descriptor = static_cast<int>(file);
  return ftruncate(descriptor, static_cast<off_t>(size)) == 0 &&
         lseek(descriptor, static_cast<off_t>(size), SEEK_SET) >= 0;
}

bool Close(NativeFile file) { return close(static_cast<int>(file)) == 0; }

}  // namespace kor_detail
