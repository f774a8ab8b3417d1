// Atomic updates of a plain int that the caller owns, such as the caller's
// indentation counter (C++17 has no std::atomic_ref).
#ifndef KOR_ATOMIC_INT_H_
#define KOR_ATOMIC_INT_H_

#if defined(_MSC_VER)
#include <intrin.h>
#endif

namespace kor_detail {

// Replaces `*counter` by update(*counter) as one atomic step, retrying
// while other threads change it meanwhile; gives the new value.
template <typename Update>
int UpdateAtomically(int* counter, Update update) {
#if defined(_MSC_VER)
  static_assert(sizeof(long) == sizeof(int), "the Interlocked functions take a 32-bit long");
  long volatile* const target = reinterpret_cast<long volatile*>(counter);
  long seen = *target;
  while (true) {
    long const wanted = update(static_cast<int>(seen));
    long const before = _InterlockedCompareExchange(target, wanted, seen);
    if (before == seen) return static_cast<int>(wanted);
    seen = before;
  }
#else
  int seen = __atomic_load_n(counter, __ATOMIC_RELAXED);
  while (true) {
    int const wanted = update(seen);
    if (__atomic_compare_exchange_n(counter, &seen, wanted, false, __ATOMIC_RELAXED, __ATOMIC_RELAXED)) return wanted;
  }
#endif
}

}  // namespace kor_detail

#endif  // KOR_ATOMIC_INT_H_
