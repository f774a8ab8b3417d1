// Portable: the UTF-8 string type; no operating-system calls here.
#include "KorUnicodeString.h"

#include <cstring>
#include <memory>

#include "FormatText.h"

namespace {

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// True when `format` holds exactly one floating-point conversion (flags,
// width and precision allowed, no '*' and no length modifier) besides "%%".
bool IsSingleFloatFormat(char const* format) {
  int conversions = 0;
  for (char const* p = format; *p != '\0'; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      while (*p >= '0' && *p <= '9') ++p;
    }
    if (*p == '\0' || std::strchr("aAeEfFgG", *p) == nullptr) return false;
    ++conversions;
  }
  return conversions == 1;
}

}  // namespace

KorUnicodeString::KorUnicodeString(char const* text) : _text(text ? text : "") {}

KorUnicodeString::KorUnicodeString(KorUnicodeChar const* chars, int count) {
  if (chars == nullptr) return;
  for (int i = 0; i < count; ++i) AppendUtf8(_text, chars[i].CodePoint());
}

KorUnicodeString& KorUnicodeString::Append(KorUnicodeString const& other) {
  _text += other._text;
  return *this;
}

KorUnicodeString& KorUnicodeString::Append(char const* text) {
  if (text != nullptr) _text += text;
  return *this;
}

int KorUnicodeString::GetLengthInChar() const {
  int characters = 0;
  int continuations = 0;  // continuation bytes that the current character still takes
  for (char byte : _text) {
    unsigned char const code = static_cast<unsigned char>(byte);
    if ((code & 0xC0) == 0x80 && continuations > 0) {
      --continuations;
      continue;
    }
    // A continuation byte (10xxxxxx) that no lead byte announced, as an
    // 8-bit text in another encoding has, counts as a character of its own:
    // only the empty text has no character.
    ++characters;
    continuations = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
  }
  return characters;
}

bool KorUnicodeString::operator==(char const* text) const {
  return _text == (text ? text : "");
}

HRESULT KorUnicodeString::BuildFromNum(double value, char const* format) {
  if (format == nullptr || !IsSingleFloatFormat(format)) return E_INVALIDARG;
  char small[64];
  std::unique_ptr<char[]> large;
  // The format was checked above to take exactly one double.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
  char const* const text = kor_detail::FormatTextOf(small, sizeof small, large, format, value);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
  if (text == nullptr) return E_FAIL;
  _text.assign(text);
  return S_OK;
}
