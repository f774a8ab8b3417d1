// The lines that GCC's libbacktrace gives for a code address, for the
// stack-trace backends built on it.
#ifndef KOR_BACKTRACE_LINES_H_
#define KOR_BACKTRACE_LINES_H_

#include <backtrace.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "StackFrames.h"

namespace kor_detail {

inline void IgnoreBacktraceError(void* /*data*/, char const* /*message*/, int /*errnum*/) {}

// The name in the symbol tables of the function that holds `pc`, as it
// stands there (mangled); empty where no symbol covers it. Static functions
// have theirs too.
inline std::string SymbolNameAt(backtrace_state* state, std::uintptr_t pc) {
  std::string name;
  backtrace_syminfo(
      state, pc,
      [](void* data, std::uintptr_t /*pc*/, char const* symbol, std::uintptr_t /*value*/, std::uintptr_t /*size*/) {
        if (symbol != nullptr) *static_cast<std::string*>(data) = symbol;
      },
      IgnoreBacktraceError, &name);
  return name;
}

// Adds the lines of the frame at `pc` as `state` knows them, at least one.
// The debug information may name a member function by its bare name; the
// symbol table names the function the code belongs to in full. It does not
// know inlined calls: those come first, the outermost last.
inline void AddBacktraceLines(backtrace_state* state, std::uintptr_t pc, std::vector<FrameLine>& lines) {
  std::size_t const before = lines.size();
  backtrace_pcinfo(
      state, pc,
      [](void* data, std::uintptr_t /*pc*/, char const* file, int line, char const* function) {
        static_cast<std::vector<FrameLine>*>(data)->push_back(
            FrameLine{function != nullptr ? function : "", file != nullptr ? file : "", line});
        return 0;
      },
      IgnoreBacktraceError, &lines);
  if (lines.size() == before) lines.push_back(FrameLine{"", "", 0});
  FrameLine& outermost = lines.back();
  if (outermost.function.compare(0, 2, "_Z") == 0) return;
  std::string symbol = SymbolNameAt(state, pc);
  if (!symbol.empty()) outermost.function = std::move(symbol);
}

}  // namespace kor_detail

#endif  // KOR_BACKTRACE_LINES_H_
