// Portable: JSON string escaping with UTF-8 repair; no operating-system calls here.
#include "JsonText.h"

#include <cstring>

namespace kor_detail {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool InRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// Length of the well-formed UTF-8 sequence at `text` (lead byte at least
// 0x80), or minus the length of its longest ill-formed prefix: the bytes that
// one U+FFFD replaces.
int MeasureSequence(unsigned char const* text) {
  unsigned char const lead = text[0];
  int length = 0;
  unsigned char secondLow = 0x80, secondHigh = 0xBF;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;   // no overlong forms
    if (lead == 0xED) secondHigh = 0x9F;  // no surrogates
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;   // no overlong forms
    if (lead == 0xF4) secondHigh = 0x8F;  // nothing above U+10FFFF
  } else {
    return -1;
  }
  if (!InRange(text[1], secondLow, secondHigh)) return -1;
  for (int i = 2; i < length; ++i) {
    if (!InRange(text[i], 0x80, 0xBF)) return -i;
  }
  return length;
}

char* PutControl(char* out, unsigned char byte) {
  char const* escape = nullptr;
  switch (byte) {
    case '\b': escape = "\\b"; break;
    case '\f': escape = "\\f"; break;
    case '\n': escape = "\\n"; break;
    case '\r': escape = "\\r"; break;
    case '\t': escape = "\\t"; break;
    default: break;
  }
  if (escape != nullptr) {
    *out++ = escape[0];
    *out++ = escape[1];
    return out;
  }
  static char const digits[] = "0123456789abcdef";
  std::memcpy(out, "\\u00", 4);
  out[4] = digits[byte >> 4];
  out[5] = digits[byte & 0x0F];
  return out + 6;
}

// Printable ASCII other than the quote and the backslash: copied as it is.
bool IsPlain(unsigned char byte) { return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\'; }

}  // namespace

char* PutJsonEscaped(char* out, char const* text) {
  if (text == nullptr) return out;
  auto const* p = reinterpret_cast<unsigned char const*>(text);
  while (*p != 0) {
    // Names are mostly plain: a run of them goes out in one copy.
    unsigned char const* run = p;
    while (IsPlain(*run)) ++run;
    if (run != p) {
      std::memcpy(out, p, static_cast<std::size_t>(run - p));
      out += run - p;
      p = run;
      continue;
    }
    unsigned char const byte = *p;
    if (byte < 0x20) {
      out = PutControl(out, byte);
      ++p;
    } else if (byte == '"' || byte == '\\') {
      *out++ = '\\';
      *out++ = static_cast<char>(byte);
      ++p;
    } else {
      int const length = MeasureSequence(p);
      if (length > 0) {
        std::memcpy(out, p, static_cast<std::size_t>(length));
        out += length;
        p += length;
      } else {
        std::memcpy(out, kReplacement, sizeof kReplacement - 1);
        out += sizeof kReplacement - 1;
        p += -length;
      }
    }
  }
  return out;
}

void AppendJsonEscaped(std::string& out, char const* text) {
  if (text == nullptr) return;
  std::size_t const start = out.size();
  out.resize(start + JsonEscapedMost(std::strlen(text)));
  char* const end = PutJsonEscaped(&out[start], text);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace kor_detail
