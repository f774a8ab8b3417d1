// KorUnicodeString: an owned UTF-8 text, the foundation's string type.
#ifndef KOR_UNICODE_STRING_H_
#define KOR_UNICODE_STRING_H_

#include <string>
#include <utility>

#include "KorResult.h"
#include "KorSystemExport.h"

// One character. Built from an 8-bit char, read as Latin-1 (code points 0 to
// 255), so that every char value stands for a character.
class KORSYSTEM_EXPORT KorUnicodeChar {
 public:
  KorUnicodeChar() : _codePoint(0) {}
  explicit KorUnicodeChar(char c) : _codePoint(static_cast<unsigned char>(c)) {}
  char32_t CodePoint() const { return _codePoint; }

 private:
  char32_t _codePoint;
};

// Owned text held as UTF-8. Lengths count characters (code points), not bytes.
KOR_STANDARD_MEMBERS_BEGIN
class KORSYSTEM_EXPORT KorUnicodeString {
 public:
  KorUnicodeString() = default;
  // A null pointer gives the empty text.
  KorUnicodeString(char const* text);  // NOLINT: implicit by design
  // The first `count` characters of `chars`; a null array or a count below 1
  // gives the empty text.
  KorUnicodeString(KorUnicodeChar const* chars, int count);
  // Takes over UTF-8 bytes without copying them.
  explicit KorUnicodeString(std::string&& utf8) noexcept : _text(std::move(utf8)) {}
  KorUnicodeString(KorUnicodeString const&) = default;
  KorUnicodeString(KorUnicodeString&&) noexcept = default;
  KorUnicodeString& operator=(KorUnicodeString const&) = default;
  KorUnicodeString& operator=(KorUnicodeString&&) noexcept = default;
  ~KorUnicodeString() = default;

  KorUnicodeString& Append(KorUnicodeString const& other);
  KorUnicodeString& Append(char const* text);

  // Number of characters, 0 only when empty: a continuation byte without its
  // lead byte counts as one character.
  int GetLengthInChar() const;
  // Number of bytes of the UTF-8 text.
  int GetLengthInByte() const { return static_cast<int>(_text.size()); }
  bool IsEmpty() const { return _text.empty(); }

  // The UTF-8 bytes, valid while the string lives and is not changed.
  char const* ConvertToChar() const { return _text.c_str(); }
  operator char const*() const { return _text.c_str(); }  // NOLINT

  bool operator==(char const* text) const;
  bool operator==(KorUnicodeString const& other) const { return _text == other._text; }

  // Replaces the text by `value` rendered with a printf floating-point
  // format. The format must hold exactly one conversion among a, e, f, g
  // (either case) with optional flags, width and precision, and may hold
  // "%%"; any other format is refused with E_INVALIDARG and leaves the text
  // unchanged.
  HRESULT BuildFromNum(double value, char const* format);

 private:
  std::string _text;
};
KOR_STANDARD_MEMBERS_END

#endif  // KOR_UNICODE_STRING_H_
