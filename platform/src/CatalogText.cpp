// Portable: reading a catalog text and inserting parameters into a message.
#include "CatalogText.h"

#include "TextScan.h"

namespace kor_detail {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void CountMalformed(int number, CatalogMessages& messages) {
  if (messages.firstMalformedLine == 0) messages.firstMalformedLine = number;
}

// Adds the message of one line, or counts the line as malformed.
void ReadLine(std::string_view line, int number, CatalogMessages& messages) {
  // A message is read as a C string, which a zero byte would cut short,
  // hiding the rest of the text and its placeholders: no line of a catalog
  // holds one.
  if (line.find('\0') != std::string_view::npos) {
    CountMalformed(number, messages);
    return;
  }
  if (number == 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    line.remove_prefix(kByteOrderMark.size());
  }
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  size_t begin = 0;
  while (begin < line.size() && IsBlank(line[begin])) ++begin;
  if (begin == line.size() || line[begin] == '#') return;
  size_t const equals = line.find('=', begin);
  size_t keyEnd = equals == std::string_view::npos ? begin : equals;
  while (keyEnd > begin && IsBlank(line[keyEnd - 1])) --keyEnd;
  std::string_view const key = line.substr(begin, keyEnd - begin);
  bool const wellFormed = equals != std::string_view::npos && !key.empty() &&
                          key.find_first_of(" \t") == std::string_view::npos;
  if (!wellFormed) {
    CountMalformed(number, messages);
    return;
  }
  size_t textBegin = equals + 1;
  while (textBegin < line.size() && IsBlank(line[textBegin])) ++textBegin;
  messages.texts.emplace(std::string(key), std::string(line.substr(textBegin)));
}

}  // namespace

CatalogMessages ParseCatalogText(std::string_view text) {
  CatalogMessages messages;
  int number = 0;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    ReadLine(text.substr(begin, end - begin), ++number, messages);
    begin = end + 1;
  }
  return messages;
}

std::string InsertParameters(std::string const& text, KorUnicodeString const* parameters, int count) {
  std::string out;
  out.reserve(text.size() + 32);
  size_t copied = 0;  // text before this position is in `out`
  size_t brace = text.find('{');
  while (brace != std::string::npos) {
    size_t j = brace + 1;
    long long number = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9' && number <= count) {
      number = number * 10 + (text[j] - '0');
      ++j;
    }
    if (j > brace + 1 && text[brace + 1] != '0' && j < text.size() && text[j] == '}' && number <= count) {
      out.append(text, copied, brace - copied);
      out += parameters[number - 1].ConvertToChar();
      copied = j + 1;
    }
    brace = text.find('{', brace + 1);
  }
  out.append(text, copied, std::string::npos);
  return out;
}

}  // namespace kor_detail
