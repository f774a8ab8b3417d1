// Portable: the frames a stack trace keeps and the lines it prints.
#include "StackFrames.h"

#include <cstdlib>
#include <cstring>

#if defined(__GNUC__)
#include <cxxabi.h>
#endif

#include "Modules.h"

namespace kor_detail {

namespace {

// Decides frame by frame which frames of a capture are kept, and prints the lines of frames.
// FrameFilter only moves forward through its phases, so each capture needs a fresh filter that
// sees every frame once, innermost first. FramePrinter likewise carries its line number from call
// to call.
void const* ThisModule() {
  static void const* const module = ModuleBaseOf(reinterpret_cast<void const*>(&ThisModule));
  return module;
}

}  // namespace

std::string DemangledName(std::string const& name) {
#if defined(__GNUC__)
  // The demangler would read a C function "f" as the type float.
  if (name.compare(0, 2, "_Z") != 0) return name;
  int status = -1;
  char* const demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  std::string readable = status == 0 && demangled != nullptr ? demangled : name;
  // The demangler's text comes from malloc and has been copied by now; free accepts the null of a
  // failure.
  std::free(demangled);
  return readable;
#else
  return name;  // the compiler's symbol reader gives readable names already
#endif
}

FrameFilter::FrameFilter() : _phase(Phase::kBeforeThisModule), _callerModule(nullptr) {}

bool FrameFilter::Keeps(std::uintptr_t pc) {
  if (pc == 0 || pc == UINTPTR_MAX) return false;
  void const* const module = ModuleBaseOf(reinterpret_cast<void const*>(pc));
  switch (_phase) {
    case Phase::kBeforeThisModule:
      if (module == ThisModule()) _phase = Phase::kInThisModule;
      return false;
    case Phase::kInThisModule:
      if (module == ThisModule()) return false;
      _callerModule = module;
      // For frames in this module, library L, L again and then the program, the first one kept is
      // the program's. A frame of no known module is kept at once.
      _phase = module != nullptr && module != ProgramModuleBase() ? Phase::kInCallerLibrary : Phase::kKeeping;
      return _phase == Phase::kKeeping;
    case Phase::kInCallerLibrary:
      if (module == _callerModule) return false;
      _phase = Phase::kKeeping;
      return true;
    case Phase::kKeeping:
      break;
  }
  return true;
}

void FramePrinter::PrintFrame(std::vector<FrameLine> const& lines) {
  for (FrameLine const& line : lines) PrintLine(line);
}

void FramePrinter::PrintLine(FrameLine const& line) {
  int const number = _next++;
  // Skipped lines are counted too, so numbers match the full trace: _first 2 and _limit 3 print
  // #2, #3 and #4. A _limit of 0 sets no end.
  if (number < _first || (_limit > 0 && number >= _first + _limit)) return;
  std::string const name = line.function.empty() ? "??" : DemangledName(line.function);
  if (!line.file.empty() && line.line > 0) {
    std::fprintf(_stream, "#%d %s at %s:%d\n", number, name.c_str(), line.file.c_str(), line.line);
  } else {
    std::fprintf(_stream, "#%d %s\n", number, name.c_str());
  }
}

}  // namespace kor_detail
