// Windows: process and thread identifiers.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "ProcessIds.h"

namespace kor_detail {

// Takes both ids straight from Win32 and builds a thread's name from its id alone: id 42 gives
// "thread 42".
std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(GetCurrentProcessId()); }

std::uint32_t CurrentThreadId() { return static_cast<std::uint32_t>(GetCurrentThreadId()); }

std::string CurrentThreadName() { return "thread " + std::to_string(CurrentThreadId()); }

}  // namespace kor_detail
