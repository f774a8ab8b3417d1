// Text for JSON documents: string contents escaped for a JSON string.
#ifndef KOR_JSON_TEXT_H_
#define KOR_JSON_TEXT_H_

#include <cstddef>

namespace kor_detail {

// The most bytes that escaping a text of `size` bytes gives: six for a
// control character ("\u001f").
constexpr std::size_t JsonEscapedMost(std::size_t size) { return 6 * size; }

// Writes the `size` bytes of `text` at `out` as the inside of a JSON
// string: quotes, backslashes and control characters escaped, and every
// ill-formed UTF-8 sequence replaced by U+FFFD, so that the result is always
// valid UTF-8. `out` has room for JsonEscapedMost(size) bytes; gives the end
// of what was written.
char* PutJsonEscaped(char* out, char const* text, std::size_t size);

}  // namespace kor_detail

#endif  // KOR_JSON_TEXT_H_
