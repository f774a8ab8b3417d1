// Identifiers of the calling process and thread, for performance events.
#ifndef KOR_SYS_PCS_PROCESS_H_
#define KOR_SYS_PCS_PROCESS_H_

#include <cstdint>

namespace kor_detail {

std::uint32_t CurrentProcessId();
std::uint32_t CurrentThreadId();

}  // namespace kor_detail

#endif  // KOR_SYS_PCS_PROCESS_H_
