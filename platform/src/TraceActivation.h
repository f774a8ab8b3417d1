// The KOR_TRACE grammar: which channels are active, and at which level.
#ifndef KOR_TRACE_ACTIVATION_H_
#define KOR_TRACE_ACTIVATION_H_

#include <string>
#include <vector>

namespace kor_detail {

// One well-formed entry of a KOR_TRACE value.
struct ActivationEntry {
  std::string name;  // a channel's first or second name, or "*"
  int level;
};

// The well-formed entries of `value`, in order: a comma-separated list of
// NAME or NAME:LEVEL, LEVEL a decimal int with an optional sign ("+" or
// "-", not both), blanks and tabs around names and levels ignored. Entries
// with an empty name or a level that is not such a number are left out.
std::vector<ActivationEntry> ParseActivation(char const* value);

// The level of the first entry naming the channel (by either name, or "*"),
// or false when none does.
bool FindActivation(std::vector<ActivationEntry> const& entries, char const* name, char const* secondName,
                    int* level);

// The entries of `value` (not null), parsed once per distinct value for the
// process.
std::vector<ActivationEntry> const& ActivationEntriesOf(char const* value);

}  // namespace kor_detail

#endif  // KOR_TRACE_ACTIVATION_H_
