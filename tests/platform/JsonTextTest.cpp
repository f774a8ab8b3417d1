// Escaping of the names that events carry into JSON strings: what must be
// escaped or repaired, wherever it falls in the eight-byte words that plain
// runs are checked in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "JsonText.h"

namespace {

using namespace std::string_literals;

// The escaped text, written into a buffer of exactly the room promised, so
// that AddressSanitizer sees any write or read past either end.
std::string Escaped(std::string const& text) {
  std::unique_ptr<char[]> const input(new char[text.size()]);
  text.copy(input.get(), text.size());
  std::size_t const room = kor_detail::JsonEscapedMost(text.size());
  std::unique_ptr<char[]> const out(new char[room > 0 ? room : 1]);
  char* const end = kor_detail::PutJsonEscaped(out.get(), input.get(), text.size());
  return std::string(out.get(), static_cast<std::size_t>(end - out.get()));
}

TEST(JsonText, EscapesAndRepairs) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  std::vector<Case> const cases = {
      {"", ""},
      {"plain name", "plain name"},
      {"a \"quoted\" \\ path", "a \\\"quoted\\\" \\\\ path"},
      {"\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
      {"\x01\x1f"s + "\0"s, "\\u0001\\u001f\\u0000"},
      {"\x7f", "\x7f"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      // Ill-formed: a lone continuation, an overlong form, a surrogate, a
      // truncated sequence at the end, one above U+10FFFF.
      {"a\x80z", "a\xEF\xBF\xBDz"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"end\xE2\x82", "end\xEF\xBF\xBD"},
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (Case const& c : cases) EXPECT_EQ(Escaped(c.text), c.escaped) << c.text;
}

// A byte to escape at every position of a long plain name.
TEST(JsonText, AnyByteOfALongNameIsSeen) {
  std::string const plain(40, 'x');
  for (std::size_t at = 0; at < plain.size(); ++at) {
    for (char const special : {'"', '\\', '\n', '\x80'}) {
      std::string text = plain;
      text[at] = special;
      std::string expected = plain.substr(0, at);
      expected += special == '"' ? "\\\"" : special == '\\' ? "\\\\" : special == '\n' ? "\\n" : "\xEF\xBF\xBD";
      expected += plain.substr(at + 1);
      EXPECT_EQ(Escaped(text), expected) << at << " " << static_cast<int>(special);
    }
  }
}

}  // namespace
