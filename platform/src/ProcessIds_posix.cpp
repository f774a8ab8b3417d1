// POSIX: process and thread identifiers.
#include <pthread.h>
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

std::string CurrentThreadName() {
#if defined(__GLIBC__)
  char name[64];
  if (pthread_getname_np(pthread_self(), name, sizeof name) == 0 && name[0] != '\0') return name;
#endif
  return "thread " + std::to_string(CurrentThreadId());
}

}  // namespace kor_detail
