// The KOR_TRACE grammar: which channels are active, and at which level.
#ifndef KOR_TRACE_ACTIVATION_H_
#define KOR_TRACE_ACTIVATION_H_

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace kor_detail {

// One well-formed entry of a KOR_TRACE value.
struct ActivationEntry {
  std::string name;  // a channel's first or second name, or "*"
  int level;
};

// A KOR_TRACE value, parsed: its well-formed entries, in order, with the
// first entry of each name at hand, so that finding a channel's entry costs
// the same however long the value is.
//
// The value is a comma-separated list of NAME or NAME:LEVEL, LEVEL a decimal
// int with an optional sign ("+" or "-", not both), blanks and tabs around
// names and levels ignored. Entries with an empty name or a level that is
// not such a number are left out.
class Activation {
 public:
  explicit Activation(char const* value);

  std::vector<ActivationEntry> const& Entries() const { return _entries; }
  // The level of the first entry naming the channel (by either name, or
  // "*"), or false when none does.
  bool Find(char const* name, char const* secondName, int* level) const;

 private:
  // The position of the first entry named `name`, or the number of entries.
  std::size_t FirstNamed(char const* name) const;

  std::vector<ActivationEntry> _entries;
  std::unordered_map<std::string, std::size_t> _firstByName;
};

// `value` (not null) parsed, once per distinct value for the process.
Activation const& ActivationOf(char const* value);

}  // namespace kor_detail

#endif  // KOR_TRACE_ACTIVATION_H_
