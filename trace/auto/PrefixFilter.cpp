// The prefix lists of the filter: parsed once, matched at each function's
// first call.
#include "PrefixFilter.h"

namespace plmtesk::autotrace {

namespace {

// Splits two comma-separated lists into prefixes at construction, then decides on each name by
// case-sensitive comparison with its beginning, reading the stored lists without changing them.
constexpr std::string_view kBlanks = " \t";

std::string_view WithoutBlanks(std::string_view text) {
  std::size_t const first = text.find_first_not_of(kBlanks);
  // Text of blanks alone ends here; substr would throw for a start of npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

PrefixFilter::PrefixFilter(char const* include, char const* exclude)
    : _include(Prefixes(include)), _exclude(Prefixes(exclude)) {}

bool PrefixFilter::Brackets(std::string_view name) const {
  return (_include.empty() || BeginsWithOne(_include, name)) && !BeginsWithOne(_exclude, name);
}

std::vector<std::string> PrefixFilter::Prefixes(char const* list) {
  std::vector<std::string> prefixes;
  std::string_view rest = list != nullptr ? list : "";
  while (!rest.empty()) {
    std::size_t const comma = rest.find(',');
    std::string_view const prefix = WithoutBlanks(rest.substr(0, comma));
    if (!prefix.empty()) prefixes.emplace_back(prefix);
    // Without a comma the piece was the whole rest, so the loop ends; "a, ,b" gives "a" and "b".
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return prefixes;
}

bool PrefixFilter::BeginsWithOne(std::vector<std::string> const& prefixes, std::string_view name) {
  for (std::string const& prefix : prefixes) {
    // substr shortens its count to the name's length, so a name shorter than the prefix simply
    // compares unequal.
    if (name.substr(0, prefix.size()) == prefix) return true;
  }
  return false;
}

}  // namespace plmtesk::autotrace
