// Fuzz target: the KOR_TRACE grammar of TraceActivation.h against a
// reference model written straight from the grammar.
//
// Input: fields cut at 0x1F (FuzzFields.h): the KOR_TRACE value, the
// channel's name and its second name; a missing name is null. Each is read
// as the C string that the library would get (up to its first zero byte).
//
// The model reads the value one character at a time: entries separated by
// ',', each NAME or NAME:LEVEL (the first ':' ends the name), blanks and
// tabs around the name and the level ignored, LEVEL a decimal int with at
// most one sign; an entry with an empty name or another level is skipped.
// The parsed entries and the channel's level (first match by either name or
// "*") must be the library's.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFields.h"
#include "TraceActivation.h"

namespace {

struct ModelEntry {
  std::string name;
  int level;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view WithoutBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A sign or none, then one digit or more, within int.
std::optional<int> ModelLevel(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long long magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  long long const value = negative ? -magnitude : magnitude;
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  return static_cast<int>(value);
}

std::vector<ModelEntry> ModelEntries(std::string_view value) {
  std::vector<ModelEntry> entries;
  std::string entry;
  auto finish = [&entries](std::string_view text) {
    std::size_t const colon = text.find(':');
    std::string_view const name = WithoutBlanks(text.substr(0, colon));
    if (name.empty()) return;
    std::optional<int> level = 0;
    if (colon != std::string_view::npos) level = ModelLevel(WithoutBlanks(text.substr(colon + 1)));
    if (level) entries.push_back(ModelEntry{std::string(name), *level});
  };
  for (char c : value) {
    if (c == ',') {
      finish(entry);
      entry.clear();
    } else {
      entry += c;
    }
  }
  finish(entry);
  return entries;
}

std::optional<int> ModelFind(std::vector<ModelEntry> const& entries, char const* name, char const* secondName) {
  for (ModelEntry const& entry : entries) {
    if (entry.name == "*" || (name != nullptr && entry.name == name) ||
        (secondName != nullptr && entry.name == secondName)) {
      return entry.level;
    }
  }
  return std::nullopt;
}

void Require(bool condition, char const* what, std::string const& value) {
  if (condition) return;
  std::fprintf(stderr, "KOR_TRACE \"%s\": %s\n", value.c_str(), what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::vector<std::string_view> const fields = plmtesk_fuzz::Fields(data, size);
  std::string const value(plmtesk_fuzz::AsCString(fields[0]));
  std::string const name(fields.size() > 1 ? plmtesk_fuzz::AsCString(fields[1]) : std::string_view());
  std::string const secondName(fields.size() > 2 ? plmtesk_fuzz::AsCString(fields[2]) : std::string_view());
  char const* const namePointer = fields.size() > 1 ? name.c_str() : nullptr;
  char const* const secondNamePointer = fields.size() > 2 ? secondName.c_str() : nullptr;

  kor_detail::Activation const activation(value.c_str());
  std::vector<kor_detail::ActivationEntry> const& entries = activation.Entries();
  std::vector<ModelEntry> const expected = ModelEntries(value);
  Require(entries.size() == expected.size(), "another number of entries", value);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Require(entries[i].name == expected[i].name, "another name", value);
    Require(entries[i].level == expected[i].level, "another level", value);
  }

  int level = 0;
  bool const found = activation.Find(namePointer, secondNamePointer, &level);
  std::optional<int> const expectedLevel = ModelFind(expected, namePointer, secondNamePointer);
  Require(found == expectedLevel.has_value(), "another activation", value);
  Require(!found || level == *expectedLevel, "another channel level", value);
  return 0;
}
