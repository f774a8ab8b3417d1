// POSIX: process and thread identifiers.
#include <sys/syscall.h>
#include <unistd.h>

#include "ProcessIds.h"

namespace kor_detail {

std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(getpid()); }

#if defined(SYS_gettid)
std::uint32_t CurrentThreadId() { return static_cast<std::uint32_t>(syscall(SYS_gettid)); }
#else
// Without a kernel thread id, the process id stands for its one timeline.
std::uint32_t CurrentThreadId() { return CurrentProcessId(); }
#endif

}  // namespace kor_detail
