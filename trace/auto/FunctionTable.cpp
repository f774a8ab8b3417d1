// The process's table of function rules, behind a small cache per thread.
#include "FunctionTable.h"

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "AllocationFunctions.h"
#include "AutoTraceObjects.h"
#include "KorStackTrace.h"
#include "KorStrdup.h"
#include "NoDestructor.h"
#include "PrefixFilter.h"

namespace plmtesk::autotrace {

namespace {

// Every function met so far, with its rule. The names are copies that are
// never freed: steps, profiling records and timeline events of any thread
// may point to them until the process ends.
struct RuleTable {
  std::mutex mutex;
  std::unordered_map<void const*, FunctionRule> rules;
};

RuleTable& Table() {
  static kor_detail::NoDestructor<RuleTable> table;
  return *table;
}

// The functions a thread met last, one per slot chosen by address: plain
// data, so that it is ready on every thread.
struct CachedRule {
  void const* function;  // null: an empty slot
  FunctionRule rule;
};
constexpr std::size_t kCachedRules = 64;
thread_local CachedRule tCachedRules[kCachedRules];

CachedRule& CacheSlot(void const* function) {
  auto const address = reinterpret_cast<std::uintptr_t>(function);
  return tCachedRules[(address ^ (address >> 6)) % kCachedRules];
}

// The demangled name of `function`, or its address where no symbol names it.
std::string FunctionName(void const* function) {
  std::string name = KorFunctionName(function);
  if (!name.empty()) return name;
  char address[2 + 2 * sizeof(void*) + 1];
  std::snprintf(address, sizeof address, "0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(function));
  return address;
}

// The rule of `function` from the table, which gets it at the function's
// first call; none when memory ran out for the name's copy.
std::optional<FunctionRule> LookUp(void const* function) {
  RuleTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto const found = table.rules.find(function);
  if (found != table.rules.end()) return found->second;
  FunctionRule rule{nullptr, !IsAllocationFunction(function)};
  if (rule.followed) {
    std::string const name = FunctionName(function);
    if (Filter().Brackets(name)) {
      rule.name = KorStrdup(name.c_str());
      if (rule.name == nullptr) return std::nullopt;
    }
  }
  table.rules.emplace(function, rule);
  return rule;
}

}  // namespace

FunctionRule RuleOf(void const* function) {
  CachedRule& cached = CacheSlot(function);
  if (cached.function == function) return cached.rule;
  std::optional<FunctionRule> const rule = LookUp(function);
  if (!rule) return FunctionRule{nullptr, true};
  cached = CachedRule{function, *rule};
  return *rule;
}

}  // namespace plmtesk::autotrace
