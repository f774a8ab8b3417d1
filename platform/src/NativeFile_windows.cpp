// Windows: the system calls behind the library's files, on Win32 file HANDLEs.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "NativeFile.h"
#include "WideText.h"

namespace kor_detail {

namespace {

// Opens, writes, cuts back and closes files through Win32 HANDLEs carried as the integer
// NativeFile. A failed call leaves its cause in the thread's last error, which OpenForWriting and
// WriteAll turn into UTF-8 text with Reason; no other system call may come between the failure and
// that read. WriteAll rests on WriteAsTaken, which builds no text itself.
std::string Reason(DWORD error) {
  wchar_t* text = nullptr;
  DWORD const length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // Where the system has no text for a code, its number is given instead, as in "error 1234567".
  std::wstring message = length > 0 && text != nullptr ? std::wstring(text, length) : L"error " + std::to_wstring(error);
  LocalFree(text);
  // System messages end in a full stop and a line break: "Access is denied.\r\n" becomes "Access
  // is denied".
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.')) {
    message.pop_back();
  }
  return Utf8FromWide(message);
}

HANDLE Handle(NativeFile file) { return reinterpret_cast<HANDLE>(file); }

}  // namespace

bool OpenForWriting(char const* path, FileMode mode, NativeFile* file, std::string* reason) {
  std::wstring const widePath = WideFromUtf8(path);
  // Appending through FILE_APPEND_DATA alone makes every write land at the
  // end, as O_APPEND does. The handle is not inheritable (no security
  // attributes), and opening a pipe never waits for its server.
  DWORD const access = mode == FileMode::kAppend ? FILE_APPEND_DATA | SYNCHRONIZE : GENERIC_WRITE;
  DWORD const disposition = mode == FileMode::kAppend ? OPEN_ALWAYS : CREATE_ALWAYS;
  HANDLE const opened = CreateFileW(widePath.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    *reason = Reason(GetLastError());
    return false;
  }
  *file = reinterpret_cast<NativeFile>(opened);
  return true;
}

bool IsRegularFile(NativeFile file) { return GetFileType(Handle(file)) == FILE_TYPE_DISK; }

bool WriteAll(NativeFile file, char const* bytes, std::size_t size, std::size_t* written, std::string* reason) {
  *written = WriteAsTaken(file, bytes, size);
  if (*written == size) return true;
  DWORD const error = GetLastError();
  *reason = error == ERROR_SUCCESS ? "nothing written" : Reason(error);
  return false;
}

std::size_t WriteAsTaken(NativeFile file, char const* bytes, std::size_t size) {
  std::size_t written = 0;
  while (written < size) {
    std::size_t const left = size - written;
    // WriteFile counts in a DWORD, so large sizes go out in pieces of at most 1 GiB: 2.5 GiB takes
    // two full pieces and one of 512 MiB.
    DWORD const chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
    DWORD done = 0;
    if (!WriteFile(Handle(file), bytes + written, chunk, &done, nullptr)) break;
    // A write that succeeds but takes nothing would repeat forever; the cleared error lets
    // WriteAll tell it from a refusal.
    if (done == 0) {
      SetLastError(ERROR_SUCCESS);
      break;
    }
    written += done;
  }
  return written;
}

std::uint64_t FileSize(NativeFile file) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(Handle(file), &size) || size.QuadPart < 0) return 0;
  return static_cast<std::uint64_t>(size.QuadPart);
}

bool Truncate(NativeFile file, std::uint64_t size) {
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(size);
  // SetEndOfFile cuts at the file pointer, so the pointer has to move first.
  return SetFilePointerEx(Handle(file), position, nullptr, FILE_BEGIN) && SetEndOfFile(Handle(file));
}

bool Close(NativeFile file) { return CloseHandle(Handle(file)) != 0; }

}  // namespace kor_detail
