// Windows only: conversions between UTF-8 and UTF-16.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "WideText.h"

// The first call counts the UTF-16 units, the second writes them. An empty text returns early, as
// the API fails on size 0. Passing the size keeps zero bytes inside the text and adds no
// terminator.
std::wstring Widened(std::string const& text) {
  if (text.empty()) return std::wstring();
  int const size = static_cast<int>(text.size());
  int const length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, &wide[0], length);
  return wide;
}

// Counts, then fills, like Widened: one unit U+65E5 needs three bytes. For CP_UTF8 the last two
// arguments must be null.
std::string Narrowed(std::wstring const& text) {
  if (text.empty()) return std::string();
  int const size = static_cast<int>(text.size());
  int const length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, &narrow[0], length, nullptr, nullptr);
  return narrow;
}
