// Which functions get brackets, by the beginnings of their names.
#ifndef PLMTESK_AUTO_PREFIX_FILTER_H_
#define PLMTESK_AUTO_PREFIX_FILTER_H_

#include <string>
#include <string_view>
#include <vector>

namespace plmtesk::autotrace {

// Two lists of name prefixes, each a comma-separated text as
// ZUX_AUTO_INCLUDE and ZUX_AUTO_EXCLUDE hold them ("std::,__gnu_cxx::"):
// blanks around a prefix are dropped, and so are empty prefixes. A name is
// bracketed when the include list is empty or one of its prefixes begins
// the name, and no prefix of the exclude list begins it: the exclude list
// wins.
class PrefixFilter {
 public:
  // Null stands for an empty list.
  PrefixFilter(char const* include, char const* exclude);

  bool Brackets(std::string_view name) const;

 private:
  static std::vector<std::string> Prefixes(char const* list);
  static bool BeginsWithOne(std::vector<std::string> const& prefixes, std::string_view name);

  std::vector<std::string> _include;
  std::vector<std::string> _exclude;
};

}  // namespace plmtesk::autotrace

#endif  // PLMTESK_AUTO_PREFIX_FILTER_H_
