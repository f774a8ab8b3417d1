// Portable: file handles and line completion; the system calls are in
// KorFile_posix.cpp and KorFile_windows.cpp.
#include "KorFile.h"

#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "FileSystemCalls.h"

namespace {

using kor_file_detail::NativeFile;

// An open file and the unfinished line held for it.
struct OpenFile {
  bool open;
  NativeFile file;
  std::string unfinished;
};

// Handle N designates slot N - 1; closed slots are given out again.
struct FileTable {
  std::mutex mutex;
  std::vector<OpenFile> slots;

  OpenFile* Find(unsigned int handle) {
    if (handle == 0 || handle > slots.size()) return nullptr;
    OpenFile& slot = slots[handle - 1];
    return slot.open ? &slot : nullptr;
  }
};

// Never destroyed: exit hooks may write and close files after the static
// objects are gone.
FileTable& Table() {
  static auto* table = new FileTable();
  return *table;
}

}  // namespace

HRESULT KorFOpen(KorUnicodeString const& path, char const* mode, unsigned int* handle) {
  if (handle == nullptr) return E_INVALIDARG;
  *handle = 0;
  if (mode == nullptr || std::strcmp(mode, "w") != 0) return E_INVALIDARG;
  NativeFile file;
  if (!kor_file_detail::OpenForWriting(path.ConvertToChar(), &file)) return E_FAIL;
  FileTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  size_t index = 0;
  while (index < table.slots.size() && table.slots[index].open) ++index;
  if (index == table.slots.size()) table.slots.push_back(OpenFile{false, 0, std::string()});
  table.slots[index] = OpenFile{true, file, std::string()};
  *handle = static_cast<unsigned int>(index + 1);
  return S_OK;
}

HRESULT KorFPuts(char const* text, unsigned int handle, int* written) {
  if (written != nullptr) *written = 0;
  if (text == nullptr) return E_INVALIDARG;
  FileTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  OpenFile* open = table.Find(handle);
  if (open == nullptr) return E_INVALIDARG;
  std::string_view const piece(text);
  size_t const lastNewline = piece.rfind('\n');
  if (lastNewline == std::string_view::npos) {
    open->unfinished.append(piece);
  } else {
    // Everything up to the last newline leaves in one write.
    std::string_view const complete = piece.substr(0, lastNewline + 1);
    bool sent;
    if (open->unfinished.empty()) {
      sent = kor_file_detail::WriteAll(open->file, complete.data(), complete.size());
    } else {
      open->unfinished.append(complete);
      sent = kor_file_detail::WriteAll(open->file, open->unfinished.data(), open->unfinished.size());
    }
    open->unfinished.assign(piece.substr(lastNewline + 1));
    if (!sent) return E_FAIL;
  }
  if (written != nullptr) {
    size_t const most = static_cast<size_t>(std::numeric_limits<int>::max());
    *written = static_cast<int>(piece.size() < most ? piece.size() : most);
  }
  return S_OK;
}

HRESULT KorFClose(unsigned int handle) {
  FileTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  OpenFile* open = table.Find(handle);
  if (open == nullptr) return E_INVALIDARG;
  bool const flushed = open->unfinished.empty() ||
                       kor_file_detail::WriteAll(open->file, open->unfinished.data(), open->unfinished.size());
  bool const closed = kor_file_detail::Close(open->file);
  *open = OpenFile{false, 0, std::string()};
  return flushed && closed ? S_OK : E_FAIL;
}
