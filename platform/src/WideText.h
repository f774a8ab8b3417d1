// Conversions between UTF-8, the library's text encoding, and the UTF-16 of
// the Windows API. Windows only.
#ifndef KOR_WIDE_TEXT_H_
#define KOR_WIDE_TEXT_H_

#include <string>

namespace kor_detail {

// Ill-formed input is converted with U+FFFD in place of what cannot be read.
std::wstring WideFromUtf8(char const* text);
std::string Utf8FromWide(std::wstring const& text);

}  // namespace kor_detail

#endif  // KOR_WIDE_TEXT_H_
