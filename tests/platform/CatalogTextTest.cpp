// The catalog text parser on texts that a file may hold but a catalog line
// may not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogText.h"

namespace {

using namespace std::string_literals;

struct ZeroByteCase {
  char const* label;
  std::string text;
  int firstMalformedLine;
};

// A message is read as a C string: a zero byte would hide what follows it,
// placeholders included. Such a line is malformed; the others are read.
TEST(CatalogText, ALineHoldingAZeroByteIsMalformed) {
  std::vector<ZeroByteCase> const cases = {
      {"in the text", "Good = {1}\nHidden = shown\0{1} hidden\nLater = {2}\n"s, 2},
      {"in the key", "Good = {1}\nHid\0den = text\nLater = {2}\n"s, 2},
      {"in a comment", "Good = {1}\n# a comment\0\nLater = {2}\n"s, 2},
      {"alone, last line", "Good = {1}\nLater = {2}\n\0"s, 3},
  };
  for (ZeroByteCase const& c : cases) {
    kor_detail::CatalogMessages const messages = kor_detail::ParseCatalogText(c.text);
    EXPECT_EQ(messages.texts.size(), 2u) << c.label;
    EXPECT_EQ(messages.texts.count("Good"), 1u) << c.label;
    EXPECT_EQ(messages.texts.count("Later"), 1u) << c.label;
    EXPECT_EQ(messages.firstMalformedLine, c.firstMalformedLine) << c.label;
  }
}

}  // namespace
