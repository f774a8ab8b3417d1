// Identifiers of the calling process and thread, as timelines show them.
#ifndef KOR_PROCESS_IDS_H_
#define KOR_PROCESS_IDS_H_

#include <cstdint>

namespace kor_detail {

std::uint32_t CurrentProcessId();
std::uint32_t CurrentThreadId();

}  // namespace kor_detail

#endif  // KOR_PROCESS_IDS_H_
