// Windows: the DWARF debug information of each module, read from its PE file
// by GCC's libbacktrace (built from GCC's sources, see
// platform/cmake/LibbacktraceFromSource.cmake).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <backtrace-supported.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "BacktraceLines.h"
#include "ModuleDebugInfo.h"
#include "NoDestructor.h"

namespace kor_detail {

namespace {

// The base address a PE file was linked for, from its optional header; 0
// when the file cannot be read as one.
std::uintptr_t PreferredBase(char const* path) {
  std::FILE* const file = std::fopen(path, "rb");
  if (file == nullptr) return 0;
  unsigned char header[1024];
  std::size_t const size = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  std::uint32_t ntHeaders = 0;
  if (size < sizeof(IMAGE_DOS_HEADER)) return 0;
  std::memcpy(&ntHeaders, header + offsetof(IMAGE_DOS_HEADER, e_lfanew), sizeof ntHeaders);
  std::size_t const imageBase = ntHeaders + offsetof(IMAGE_NT_HEADERS64, OptionalHeader.ImageBase);
  std::uint64_t base = 0;
  if (imageBase + sizeof base > size) return 0;
  std::memcpy(&base, header + imageBase, sizeof base);
  return static_cast<std::uintptr_t>(base);
}

// What libbacktrace has read of one module. GCC 12's PE reader takes the
// addresses of the debug information as they were linked, for the base the
// file asks for: an address is looked up moved from where the module was
// loaded to that base.
struct ModuleState {
  void const* module;
  std::string path;  // kept: libbacktrace holds on to the name it was given
  std::uintptr_t preferredBase;
  backtrace_state* state;  // null when the file has no debug information
};

// libbacktrace offers no way to free a state: each module's is kept, and
// made again for another file loaded at the same address.
ModuleState const& StateOf(void const* module) {
  // A deque: a state keeps pointing at the path of its element.
  static NoDestructor<std::deque<ModuleState>> states;
  char path[MAX_PATH];
  // libbacktrace opens files by their ANSI name.
  DWORD const length = GetModuleFileNameA(static_cast<HMODULE>(const_cast<void*>(module)), path, sizeof path);
  std::string const name = length > 0 && length < sizeof path ? std::string(path, length) : std::string();
  for (ModuleState const& known : *states) {
    if (known.module == module && known.path == name) return known;
  }
  states->push_back(ModuleState{module, name, 0, nullptr});
  ModuleState& made = states->back();
  if (!name.empty()) {
    made.preferredBase = PreferredBase(made.path.c_str());
    made.state = backtrace_create_state(made.path.c_str(), BACKTRACE_SUPPORTS_THREADS, IgnoreBacktraceError, nullptr);
  }
  return made;
}

}  // namespace

void AddDebugInfoLines(void const* module, std::uintptr_t pc, std::vector<FrameLine>& lines) {
  if (module == nullptr) return;
  ModuleState const& known = StateOf(module);
  if (known.state == nullptr || known.preferredBase == 0) return;
  AddBacktraceLines(known.state, pc - reinterpret_cast<std::uintptr_t>(module) + known.preferredBase, lines);
}

}  // namespace kor_detail
