// Identifiers of the calling process and thread, as timelines show them.
#ifndef KOR_PROCESS_IDS_H_
#define KOR_PROCESS_IDS_H_

#include <cstdint>
#include <string>

namespace kor_detail {

std::uint32_t CurrentProcessId();
std::uint32_t CurrentThreadId();

// The calling thread's name as the system knows it, or "thread <id>".
std::string CurrentThreadName();

}  // namespace kor_detail

#endif  // KOR_PROCESS_IDS_H_
