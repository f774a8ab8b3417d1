/*
 * Formats once into the caller's buffer and, if the returned length shows a cut, again on the
 * heap.
 */
#include "FormatText.h"

#include <cstdio>

namespace plmtesk {

char const* FormatText(char* buffer, std::size_t size, std::unique_ptr<char[]>& large, char const* format,
                       va_list arguments) {
  va_list retry;
  // The first pass uses up `arguments`.
  va_copy(retry, arguments);
  int const length = std::vsnprintf(buffer, size, format, arguments);
  char const* text = length >= 0 ? buffer : nullptr;
  // Length 8 in 8 bytes is cut: the terminator needs a ninth.
  if (length >= 0 && static_cast<std::size_t>(length) >= size) {
    large.reset(new char[static_cast<std::size_t>(length) + 1]);
    std::vsnprintf(large.get(), static_cast<std::size_t>(length) + 1, format, retry);
    text = large.get();
  }
  va_end(retry);
  return text;
}

}  // namespace plmtesk
