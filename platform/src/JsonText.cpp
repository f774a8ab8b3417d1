// Portable: JSON string escaping with UTF-8 repair; no operating-system calls here.
#include "JsonText.h"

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

void AppendControl(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  static char const digits[] = "0123456789abcdef";
  out += "\\u00";
  out += digits[byte >> 4];
  out += digits[byte & 0x0F];
}

}  // namespace

void AppendJsonEscaped(std::string& out, char const* text) {
  if (text == nullptr) return;
  auto const* p = reinterpret_cast<unsigned char const*>(text);
  while (*p != 0) {
    unsigned char const byte = *p;
    if (byte < 0x20) {
      AppendControl(out, byte);
      ++p;
    } else if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
      ++p;
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++p;
    } else {
      int const length = MeasureSequence(p);
      if (length > 0) {
        out.append(reinterpret_cast<char const*>(p), static_cast<size_t>(length));
        p += length;
      } else {
        out += kReplacement;
        p += -length;
      }
    }
  }
}

}  // namespace kor_detail
