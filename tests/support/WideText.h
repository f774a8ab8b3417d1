// UTF-8 texts as the UTF-16 texts of the Win32 API, and back. Windows only.
#ifndef PLMTESK_TESTS_WIDE_TEXT_H_
#define PLMTESK_TESTS_WIDE_TEXT_H_

#include <string>

std::wstring Widened(std::string const& text);
std::string Narrowed(std::wstring const& text);

#endif  // PLMTESK_TESTS_WIDE_TEXT_H_
