// Windows: UTF-8 and UTF-16 conversions on the Win32 API.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "WideText.h"

namespace kor_detail {

std::wstring WideFromUtf8(char const* text) {
  if (text == nullptr || *text == '\0') return std::wstring();
  int const length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  // Passing -1 makes the count include the terminating zero: "abc" gives 4, cut back to 3 below. A
  // count of 0 means the call failed.
  if (length <= 1) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, &wide[0], length);
  wide.resize(static_cast<size_t>(length) - 1);
  return wide;
}

std::string Utf8FromWide(std::wstring const& text) {
  if (text.empty()) return std::string();
  int const size = static_cast<int>(text.size());
  // With an explicit size, zero characters inside the text are converted too, and the count
  // includes no terminator to cut off.
  int const length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, &utf8[0], length, nullptr, nullptr);
  return utf8;
}

}  // namespace kor_detail
