// KorString: an owned 8-bit text.
#ifndef KOR_STRING_H_
#define KOR_STRING_H_

#include <string>

#include "KorSystemExport.h"

KOR_STANDARD_MEMBERS_BEGIN
class KORSYSTEM_EXPORT KorString {
 public:
  KorString() = default;
  // A null pointer gives the empty text.
  KorString(char const* text) : _text(text ? text : "") {}  // NOLINT

  char const* CastToCharPtr() const { return _text.c_str(); }
  operator char const*() const { return _text.c_str(); }  // NOLINT
  int GetLength() const { return static_cast<int>(_text.size()); }

 private:
  std::string _text;
};
KOR_STANDARD_MEMBERS_END

#endif  // KOR_STRING_H_
