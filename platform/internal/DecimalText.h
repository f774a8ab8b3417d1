// DecimalText: an integer's decimal digits, composed without allocation.
#ifndef KOR_DECIMAL_TEXT_H_
#define KOR_DECIMAL_TEXT_H_

#include <charconv>
#include <cstddef>
#include <string>

namespace kor_detail {

// The digits of any integer up to 64 bits, with a sign when negative.
//
//   DecimalText digits(-42);
//   out.append(digits.data(), digits.size());  // "-42"
class DecimalText {
 public:
  template <typename Integer>
  explicit DecimalText(Integer value) : _size(static_cast<std::size_t>(
                                            std::to_chars(_digits, _digits + sizeof _digits, value).ptr - _digits)) {}

  char const* data() const { return _digits; }
  std::size_t size() const { return _size; }
  void AppendTo(std::string& out) const { out.append(_digits, _size); }

 private:
  char _digits[24];
  std::size_t _size;
};

}  // namespace kor_detail

#endif  // KOR_DECIMAL_TEXT_H_
