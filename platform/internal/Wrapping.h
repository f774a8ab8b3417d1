// Integer arithmetic that wraps around instead of overflowing, for counters
// and clock readings that may pass the end of their range.
#ifndef KOR_WRAPPING_H_
#define KOR_WRAPPING_H_

#include <type_traits>

namespace kor_detail {

// a + b and a - b modulo the width of Integer.
template <typename Integer>
Integer WrappingAdd(Integer a, Integer b) {
  using Unsigned = std::make_unsigned_t<Integer>;
  return static_cast<Integer>(static_cast<Unsigned>(a) + static_cast<Unsigned>(b));
}

template <typename Integer>
Integer WrappingSubtract(Integer a, Integer b) {
  using Unsigned = std::make_unsigned_t<Integer>;
  return static_cast<Integer>(static_cast<Unsigned>(a) - static_cast<Unsigned>(b));
}

}  // namespace kor_detail

#endif  // KOR_WRAPPING_H_
