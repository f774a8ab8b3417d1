// Fuzz target: a catalog file's text through the catalog parser, and
// parameters through their insertion into its messages.
//
// Input: fields cut at 0x1F (FuzzFields.h); the last one is the catalog
// text, the ones before it are the parameters, in order, each read as the C
// string that a caller would give (up to its first zero byte).
//
// Besides what the sanitizers catch, every input must keep these:
// - a message has a key without blank, '=', newline or zero byte that does
//   not begin with '#', and a text without newline or zero byte that does
//   not begin with a blank;
// - a well-formed line of a key that the text does not have yet, appended to
//   the text, is found with its text, whatever comes before it;
// - inserting the parameters into any message gives what a plain reading of
//   the rule gives: each {N}, N from 1 to the number of parameters written
//   without a leading zero, becomes parameter N, whose text is not read
//   again; anything else stays as it is, so a text without '{' comes back
//   unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "CatalogText.h"
#include "FuzzFields.h"

namespace {

void Require(bool condition, char const* what) {
  if (condition) return;
  std::fprintf(stderr, "catalog text: %s\n", what);
  std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parameter that the digits of a placeholder name, 0 for none.
std::size_t ParameterNumber(std::string_view digits, std::size_t count) {
  if (digits.empty() || digits[0] == '0' || digits.size() > 9) return 0;
  std::size_t number = 0;
  for (char digit : digits) number = number * 10 + static_cast<std::size_t>(digit - '0');
  return number <= count ? number : 0;
}

// The placeholder rule read one character at a time.
std::string ReferenceInsertion(std::string_view text, std::vector<std::string> const& parameters) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '{') {
      std::size_t end = i + 1;
      while (end < text.size() && IsDigit(text[end])) ++end;
      if (end < text.size() && text[end] == '}') {
        std::size_t const number = ParameterNumber(text.substr(i + 1, end - i - 1), parameters.size());
        if (number != 0) {
          out += parameters[number - 1];
          i = end + 1;
          continue;
        }
      }
    }
    out += text[i];
    ++i;
  }
  return out;
}

void CheckMessage(std::string const& key, std::string const& text) {
  Require(!key.empty() && key[0] != '#', "a key is empty or a comment");
  Require(key.find_first_of(" \t=\n") == std::string::npos, "a key holds a blank, '=' or a newline");
  Require(text.find('\n') == std::string::npos, "a text holds a newline");
  // Messages are read as C strings: a zero byte would cut them short.
  Require(key.find('\0') == std::string::npos && text.find('\0') == std::string::npos,
          "a key or a text holds a zero byte");
  Require(text.empty() || (text[0] != ' ' && text[0] != '\t'), "a text begins with a blank");
}

// A key that `messages` does not hold.
std::string FreshKey(kor_detail::CatalogMessages const& messages) {
  std::string key = "Fresh";
  for (int n = 0; messages.texts.count(key) != 0; ++n) key = "Fresh" + std::to_string(n);
  return key;
}

// `text` as a catalog line may hold it: without line ends and zero bytes.
std::string LineText(std::string_view text) {
  std::string line;
  for (char c : text) {
    if (c != '\n' && c != '\r' && c != '\0') line += c;
  }
  return line;
}

void CheckFreshLine(std::string_view catalog, std::string const& text) {
  kor_detail::CatalogMessages const before = kor_detail::ParseCatalogText(catalog);
  std::string const key = FreshKey(before);
  std::string const appended = std::string(catalog) + "\n \t" + key + " \t= " + text;
  kor_detail::CatalogMessages const after = kor_detail::ParseCatalogText(appended);
  auto const found = after.texts.find(key);
  Require(found != after.texts.end(), "the appended line of a fresh key is not found");
  std::size_t const begin = text.find_first_not_of(" \t");
  Require(found->second == (begin == std::string::npos ? std::string() : text.substr(begin)),
          "the appended line gives another text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::vector<std::string_view> const fields = plmtesk_fuzz::Fields(data, size);
  std::string_view const catalog = fields.back();
  std::vector<std::string> parameters;
  std::vector<KorUnicodeString> parameterTexts;
  for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
    parameters.emplace_back(plmtesk_fuzz::AsCString(fields[i]));
    parameterTexts.emplace_back(parameters.back().c_str());
  }
  int const count = static_cast<int>(parameters.size());

  auto checkInsertion = [&](std::string const& text) {
    std::string const inserted =
        kor_detail::InsertParameters(text, count > 0 ? parameterTexts.data() : nullptr, count);
    Require(inserted == ReferenceInsertion(text, parameters), "the insertion differs from the rule");
    Require(text.find('{') != std::string::npos || inserted == text, "a text without '{' changed");
  };
  kor_detail::CatalogMessages const messages = kor_detail::ParseCatalogText(catalog);
  for (auto const& message : messages.texts) {
    CheckMessage(message.first, message.second);
    checkInsertion(message.second);
  }
  // The whole text as one message, newlines and zero bytes included.
  checkInsertion(std::string(catalog));
  CheckFreshLine(catalog, LineText(parameters.empty() ? std::string_view() : parameters[0]));
  return 0;
}
