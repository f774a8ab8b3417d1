// Formatting with the printf rules into a fixed buffer, with the heap taking
// over for texts that do not fit, so that no text is ever cut.
#ifndef KOR_FORMAT_TEXT_H_
#define KOR_FORMAT_TEXT_H_

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <memory>

#if defined(__GNUC__)
#define KOR_PRINTF_FORMAT(format_index, first_argument) __attribute__((format(printf, format_index, first_argument)))
#else
#define KOR_PRINTF_FORMAT(format_index, first_argument)
#endif

namespace kor_detail {

// Formats into `buffer` (`size` bytes) when the text fits there, otherwise
// into a heap block that `large` keeps; gives the text, or null on an
// encoding error.
inline char const* FormatText(char* buffer, std::size_t size, std::unique_ptr<char[]>& large, char const* format,
                              va_list arguments) KOR_PRINTF_FORMAT(4, 0);

inline char const* FormatText(char* buffer, std::size_t size, std::unique_ptr<char[]>& large, char const* format,
                              va_list arguments) {
  va_list retry;
  va_copy(retry, arguments);
  int const length = std::vsnprintf(buffer, size, format, arguments);
  char const* text = length >= 0 ? buffer : nullptr;
  if (length >= 0 && static_cast<std::size_t>(length) >= size) {
    large.reset(new char[static_cast<std::size_t>(length) + 1]);
    std::vsnprintf(large.get(), static_cast<std::size_t>(length) + 1, format, retry);
    text = large.get();
  }
  va_end(retry);
  return text;
}

// The same with the arguments given in the call.
inline char const* FormatTextOf(char* buffer, std::size_t size, std::unique_ptr<char[]>& large, char const* format,
                                ...) KOR_PRINTF_FORMAT(4, 5);

inline char const* FormatTextOf(char* buffer, std::size_t size, std::unique_ptr<char[]>& large, char const* format,
                                ...) {
  va_list arguments;
  va_start(arguments, format);
  char const* const text = FormatText(buffer, size, large, format, arguments);
  va_end(arguments);
  return text;
}

}  // namespace kor_detail

#endif  // KOR_FORMAT_TEXT_H_
