// What the hooks do with each instrumented function, decided at its first
// call and kept for the process.
#ifndef PLMTESK_AUTO_FUNCTION_TABLE_H_
#define PLMTESK_AUTO_FUNCTION_TABLE_H_

namespace plmtesk::autotrace {

// How the hooks follow a function.
struct FunctionRule {
  // The bracket's name: the function's demangled name, or its address in
  // hexadecimal ("0x4011d6") where no symbol names it; the text lives as
  // long as the process. Null: no bracket, for a function that the prefix
  // filter leaves out (what it calls is still followed), or when memory ran
  // out for the copy (decided again at the next call).
  char const* name;
  // False for the allocation functions: neither they nor what they call
  // are followed.
  bool followed;
};

// The rule of the function at `function`. Any thread may call it.
FunctionRule RuleOf(void const* function);

}  // namespace plmtesk::autotrace

#endif  // PLMTESK_AUTO_FUNCTION_TABLE_H_
