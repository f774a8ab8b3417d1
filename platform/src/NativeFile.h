// The system's files behind KorFile, the trace files and the events file:
// opened without blocking and without leaking into child processes, written
// whole or not at all as far as the system allows.
#ifndef KOR_NATIVE_FILE_H_
#define KOR_NATIVE_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace kor_detail {

// A file of the operating system: a descriptor or a HANDLE.
typedef std::intptr_t NativeFile;

enum class FileMode {
  kCreate,  // create the file, or empty it when it exists
  kAppend,  // create the file, or write after its end when it exists
};

// Opens the file at the UTF-8 `path` for writing. A FIFO or another special
// file is opened without waiting: one that has no reader is refused at once.
// The file is not inherited by child processes and never takes the place of
// a standard stream. On refusal gives false and the system's reason.
bool OpenForWriting(char const* path, FileMode mode, NativeFile* file, std::string* reason);

// True for a regular file, which may be written in large pieces and cut back.
bool IsRegularFile(NativeFile file);

// Writes all `size` bytes, resuming after partial writes. On failure gives
// false, the number of bytes that did reach the file and the reason.
bool WriteAll(NativeFile file, char const* bytes, std::size_t size, std::size_t* written, std::string* reason);

// WriteAll without the reason, for the crash hand-off: async-signal-safe,
// it allocates nothing. Gives the number of bytes that reached the file,
// fewer than `size` when the system refused the rest; the system's error
// (errno, GetLastError) then says why, none for a write that took nothing.
std::size_t WriteAsTaken(NativeFile file, char const* bytes, std::size_t size);

// The current size of a regular file; 0 when it cannot be told.
std::uint64_t FileSize(NativeFile file);

// Cuts a regular file back to `size` bytes; false when that fails.
// Async-signal-safe.
bool Truncate(NativeFile file, std::uint64_t size);

// Closes the file; false on failure.
bool Close(NativeFile file);

}  // namespace kor_detail

#endif  // KOR_NATIVE_FILE_H_
