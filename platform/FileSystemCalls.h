// The operating-system calls behind KorFile, one implementation per system.
// Internal to KorSystem.
#ifndef KOR_FILE_SYSTEM_CALLS_H_
#define KOR_FILE_SYSTEM_CALLS_H_

#include <cstddef>
#include <cstdint>

namespace kor_file_detail {

// A file of the operating system: a descriptor or a HANDLE.
typedef std::intptr_t NativeFile;

// Creates or empties the file at the UTF-8 `path`; false when refused.
bool OpenForWriting(char const* path, NativeFile* file);
// Writes all `size` bytes, resuming after partial writes; false on failure.
bool WriteAll(NativeFile file, char const* bytes, std::size_t size);
// Closes the file; false on failure.
bool Close(NativeFile file);

}  // namespace kor_file_detail

#endif  // KOR_FILE_SYSTEM_CALLS_H_
