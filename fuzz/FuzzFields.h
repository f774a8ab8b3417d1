// The fields of a fuzz input: its bytes cut at each unit separator (0x1F),
// a byte that the texts under test have no use for, so that hand-made seeds
// stay readable.
#ifndef PLMTESK_FUZZ_FIELDS_H_
#define PLMTESK_FUZZ_FIELDS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace plmtesk_fuzz {

constexpr char kFieldSeparator = '\x1f';

// One field more than there are separators: an empty input is one empty field.
inline std::vector<std::string_view> Fields(std::uint8_t const* data, std::size_t size) {
  std::string_view const input(reinterpret_cast<char const*>(data), size);
  std::vector<std::string_view> fields;
  std::size_t begin = 0;
  while (true) {
    std::size_t const end = input.find(kFieldSeparator, begin);
    if (end == std::string_view::npos) {
      fields.push_back(input.substr(begin));
      return fields;
    }
    fields.push_back(input.substr(begin, end - begin));
    begin = end + 1;
  }
}

// What a C string made of `field` holds: the bytes before its first zero.
inline std::string_view AsCString(std::string_view field) { return field.substr(0, field.find('\0')); }

}  // namespace plmtesk_fuzz

#endif  // PLMTESK_FUZZ_FIELDS_H_
