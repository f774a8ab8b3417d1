// Windows only: the system calls behind KorFile, on Win32 file HANDLEs.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "FileSystemCalls.h"

namespace kor_file_detail {

bool OpenForWriting(char const* path, NativeFile* file) {
  // Length -1 counts the terminating null, so even an empty path gives 1; 0 means failure, such as
  // malformed UTF-8, which the flag rejects instead of replacing.
  int const length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
  if (length <= 0) return false;
  std::wstring widePath(static_cast<size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, &widePath[0], length) != length) return false;
  HANDLE const opened = CreateFileW(widePath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  *file = reinterpret_cast<NativeFile>(opened);
  return true;
}

bool WriteAll(NativeFile file, char const* bytes, std::size_t size) {
  HANDLE const handle = reinterpret_cast<HANDLE>(file);
  while (size > 0) {
    // WriteFile counts in 32 bits, so a larger size goes in pieces of at most 1 GiB: 2.5 GiB as 1,
    // 1 and 0.5.
    DWORD const chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD done = 0;
    // Success with no byte written counts as failure, or the loop could repeat forever.
    if (!WriteFile(handle, bytes, chunk, &done, nullptr) || done == 0) return false;
    bytes += done;
    size -= done;
  }
  return true;
}

bool Close(NativeFile file) { return CloseHandle(reinterpret_cast<HANDLE>(file)) != 0; }

}  // namespace kor_file_detail
