// Portable: JSON string escaping with UTF-8 repair; no operating-system calls here.
#include "JsonText.h"

#include <cstdint>
#include <cstring>

namespace kor_detail {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool InRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// Length of the well-formed UTF-8 sequence at `text` (lead byte at least
// 0x80) that ends by `end`, or minus the length of its longest ill-formed
// prefix: the bytes that one U+FFFD replaces.
int MeasureSequence(unsigned char const* text, unsigned char const* end) {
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
  if (end - text < 2 || !InRange(text[1], secondLow, secondHigh)) return -1;
  for (int i = 2; i < length; ++i) {
    if (end - text <= i || !InRange(text[i], 0x80, 0xBF)) return -i;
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
struct PlainBytes {
  bool plain[256];
  constexpr PlainBytes() : plain() {
    for (int byte = 0x20; byte < 0x80; ++byte) plain[byte] = byte != '"' && byte != '\\';
  }
};
constexpr PlainBytes kPlainBytes{};

bool IsPlain(unsigned char byte) { return kPlainBytes.plain[byte]; }

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Whether the eight bytes of `word` are all plain, by the usual tests on
// every byte at once: (x - n) & ~x has a byte's high bit set where some byte
// is below n, or is zero when n is one.
bool AllPlain(std::uint64_t word) {
  auto const anyBelow = [](std::uint64_t x, std::uint64_t n) { return (x - kOnes * n) & ~x & kHighBits; };
  auto const anyEqual = [&](std::uint64_t x, unsigned char c) { return anyBelow(x ^ (kOnes * c), 1); };
  return (anyBelow(word, 0x20) | anyEqual(word, '"') | anyEqual(word, '\\') | (word & kHighBits)) == 0;
}

// Copies the run of plain bytes from `p` (at most to `end`) to `out`, eight
// bytes at a time while they come whole: names are mostly plain, and mostly
// short, so the copy is made here rather than by a call. Moves both on.
void CopyPlainRun(unsigned char const*& p, unsigned char const* end, char*& out) {
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (!AllPlain(word)) break;
    std::memcpy(out, &word, sizeof word);
    p += 8;
    out += 8;
  }
  while (p < end && IsPlain(*p)) *out++ = static_cast<char>(*p++);
}

}  // namespace

char* PutJsonEscaped(char* out, char const* text, std::size_t size) {
  auto const* p = reinterpret_cast<unsigned char const*>(text);
  auto const* const end = p + size;
  while (true) {
    CopyPlainRun(p, end, out);
    if (p == end) break;
    unsigned char const byte = *p;
    if (byte < 0x20) {
      out = PutControl(out, byte);
      ++p;
    } else if (byte == '"' || byte == '\\') {
      *out++ = '\\';
      *out++ = static_cast<char>(byte);
      ++p;
    } else {
      int const length = MeasureSequence(p, end);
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

}  // namespace kor_detail
