// LongDoubleText: a long double as "%Lg" renders it, composed without
// allocation.
#ifndef KOR_LONG_DOUBLE_TEXT_H_
#define KOR_LONG_DOUBLE_TEXT_H_

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace kor_detail {

// Six significant digits over the whole range of the type, which a
// conversion to double would lose (1e400L is no double).
//
//   LongDoubleText text(1e400L);
//   out.append(text.data(), text.size());  // "1e+400"
class LongDoubleText {
 public:
  explicit LongDoubleText(long double value) {
    // The longest text, "-1.18973e+4932", takes 14 characters: nothing is
    // cut, and the bounds only guard the size.
    int const length = std::snprintf(_text, sizeof _text, "%Lg", value);
    _size = std::min(static_cast<std::size_t>(std::max(length, 0)), sizeof _text - 1);
  }

  char const* data() const { return _text; }
  std::size_t size() const { return _size; }

 private:
  char _text[32];
  std::size_t _size;
};

}  // namespace kor_detail

#endif  // KOR_LONG_DOUBLE_TEXT_H_
