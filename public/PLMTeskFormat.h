// PLMTeskFormat.h: formatting with the fmt library on channels and infos,
// for programs that use fmt and link it themselves (fmt::fmt); the library
// itself neither needs nor links it.
//
//   #include "PLMTeskFormat.h"
//
//   orders.format(FMT_STRING("{} of {} reserved\n"), reserved, wanted);
//   info.format(FMT_STRING("{:.1f} ms"), elapsed);  // one parameter
//
// A format is checked against its arguments at compile time: FMT_STRING in
// C++17, a plain literal too from C++20 on, as fmt checks its own. A text
// made at run time is a format only when the caller says so with
// fmt::runtime(text); fmt then checks it as it is used, and a bad one throws
// fmt::format_error, as fmt::format does.
#ifndef PLMTESK_FORMAT_H_
#define PLMTESK_FORMAT_H_

#include <fmt/format.h>

#include <cstddef>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "PLMTeskFormatString.h"
#include "PLMTeskInfo.h"
#include "PLMTeskTrace.h"

namespace plmtesk {

// A format that may format Args: fmt's format string, built only from the
// kinds of text that are checked at compile time or that the caller marked
// as made at run time. A std::string, a char pointer and (before C++20) a
// plain literal are refused, as they would be taken unchecked.
template <typename... Args>
class FormatString {
 public:
#if defined(FMT_HAS_CONSTEVAL)
  template <std::size_t Size>
  FMT_CONSTEVAL FormatString(char const (&literal)[Size]) : _format(literal) {}
#endif
  template <typename Compiled, std::enable_if_t<fmt::detail::is_compile_string<Compiled>::value, int> = 0>
  FMT_CONSTEVAL FormatString(Compiled const& compiled) : _format(compiled) {}
  FormatString(decltype(fmt::runtime(fmt::string_view())) runtime) : _format(runtime) {}

  fmt::string_view Text() const { return _format; }

 private:
  fmt::format_string<Args...> _format;
};

template <typename... Args>
struct FormatStringFor {
  using type = FormatString<Args...>;
};

// The text of a format with its arguments, in a buffer on the stack that
// takes to the heap only for a long text.
template <typename... Args>
class FormattedText {
 public:
  explicit FormattedText(FormatString<Args...> const& pattern, Args&... args) {
    fmt::vformat_to(std::back_inserter(_text), pattern.Text(), fmt::make_format_args(args...));
  }

  std::string_view View() const { return std::string_view(_text.data(), _text.size()); }

 private:
  fmt::memory_buffer _text;
};

}  // namespace plmtesk

template <typename... Args>
inline PLMTeskTrace& PLMTeskTrace::format(typename plmtesk::FormatStringFor<Args...>::type pattern,
                                          Args&&... args) {
  if (IsShown()) WriteText(plmtesk::FormattedText<Args...>(pattern, args...).View());
  return *this;
}

template <typename... Args>
inline PLMTeskInfo& PLMTeskInfo::format(typename plmtesk::FormatStringFor<Args...>::type pattern,
                                        Args&&... args) {
  Add(plmtesk::FormattedText<Args...>(pattern, args...).View());
  return *this;
}

#endif  // PLMTESK_FORMAT_H_
