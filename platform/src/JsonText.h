// Text for JSON documents: string contents escaped for a JSON string.
#ifndef KOR_JSON_TEXT_H_
#define KOR_JSON_TEXT_H_

#include <string>

namespace kor_detail {

// Appends `text` (null: nothing) to `out` as the inside of a JSON string:
// quotes, backslashes and control characters escaped, and every ill-formed
// UTF-8 sequence replaced by U+FFFD, so that the result is always valid
// UTF-8.
void AppendJsonEscaped(std::string& out, char const* text);

}  // namespace kor_detail

#endif  // KOR_JSON_TEXT_H_
