// Formatting with the printf rules into a fixed buffer, with the heap taking
// over for texts that do not fit, so that no text is ever cut.
#ifndef PLMTESK_FORMAT_TEXT_H_
#define PLMTESK_FORMAT_TEXT_H_

#include <cstdarg>
#include <cstddef>
#include <memory>

#include "PLMTeskTrace.h"

namespace plmtesk {

// Formats into `buffer` (`size` bytes) when the text fits there, otherwise
// into a heap block that `large` keeps; gives the text, or null on an
// encoding error.
char const* FormatText(char* buffer, std::size_t size, std::unique_ptr<char[]>& large, char const* format,
                       va_list arguments) PLMTESK_PRINTF_FORMAT(4, 0);

}  // namespace plmtesk

#endif  // PLMTESK_FORMAT_TEXT_H_
