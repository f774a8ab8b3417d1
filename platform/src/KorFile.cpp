// Portable: file handles on line-by-line file destinations.
#include "KorFile.h"

#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FileDestination.h"
#include "NoDestructor.h"

namespace {

using kor_detail::FileDestination;

// Handle N designates slot N - 1; closed slots are given out again.
struct FileTable {
  // Held through each lookup and the use of what it finds, so that KorFClose cannot destroy a file
  // while KorFPuts writes to it.
  std::mutex mutex;
  std::vector<std::unique_ptr<FileDestination>> slots;

  FileDestination* Find(unsigned int handle) {
    // With three slots, handles 1 to 3 pass and 4 gives null; a closed slot in range gives null as
    // well.
    if (handle == 0 || handle > slots.size()) return nullptr;
    return slots[handle - 1].get();
  }
};

// Exit functions write and close files after the static objects are gone.
FileTable& Table() {
  static kor_detail::NoDestructor<FileTable> table;
  return *table;
}

}  // namespace

HRESULT KorFOpen(KorUnicodeString const& path, char const* mode, unsigned int* handle) {
  if (handle == nullptr) return E_INVALIDARG;
  *handle = 0;
  if (mode == nullptr || std::strcmp(mode, "w") != 0) return E_INVALIDARG;
  auto file = std::make_unique<FileDestination>(path.ConvertToChar(), kor_detail::FileMode::kCreate,
                                                FileDestination::Handing::kEachLine, 0);
  std::string reason;
  // Opened before the table is locked, so a slow open holds up no other handle and a refused one
  // takes no slot.
  if (!file->Open(&reason)) return E_FAIL;
  FileTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  // The lowest free slot wins: with handles 1 and 3 open and 2 closed, the new file gets 2. A
  // handle must therefore not be used after its close.
  size_t index = 0;
  while (index < table.slots.size() && table.slots[index] != nullptr) ++index;
  if (index == table.slots.size()) table.slots.emplace_back();
  table.slots[index] = std::move(file);
  *handle = static_cast<unsigned int>(index + 1);
  return S_OK;
}

HRESULT KorFPuts(char const* text, unsigned int handle, int* written) {
  if (written != nullptr) *written = 0;
  if (text == nullptr) return E_INVALIDARG;
  FileTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  FileDestination* file = table.Find(handle);
  if (file == nullptr) return E_INVALIDARG;
  size_t const size = std::strlen(text);
  // An empty text succeeds without a write.
  if (size > 0 && !file->Write(text, size)) return E_FAIL;
  if (written != nullptr) {
    // The count is an int, so a longer text reports the largest int.
    size_t const most = static_cast<size_t>(std::numeric_limits<int>::max());
    *written = static_cast<int>(size < most ? size : most);
  }
  return S_OK;
}

HRESULT KorFClose(unsigned int handle) {
  FileTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  FileDestination* file = table.Find(handle);
  if (file == nullptr) return E_INVALIDARG;
  // The result is kept first, because the slot is freed even when closing fails.
  bool const closed = file->Close();
  table.slots[handle - 1].reset();
  return closed ? S_OK : E_FAIL;
}
