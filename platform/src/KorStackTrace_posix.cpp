// POSIX: capture and symbolise the stack with libbacktrace (ELF systems
// where the compiler ships it).
#include <backtrace-supported.h>
#include <backtrace.h>
#include <cxxabi.h>
#include <link.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KorStackTrace.h"
#include "Modules.h"

namespace {

using kor_detail::ModuleBaseOf;

void IgnoreError(void* /*data*/, char const* /*message*/, int /*errnum*/) {}

// One state for the process: libbacktrace keeps what it has read of the
// debug information there, and offers no way to free it.
backtrace_state* State() {
  static backtrace_state* const state =
      backtrace_create_state(nullptr, BACKTRACE_SUPPORTS_THREADS, IgnoreError, nullptr);
  return state;
}

void const* ThisModule() {
  static void const* const module = ModuleBaseOf(reinterpret_cast<void const*>(&ThisModule));
  return module;
}

// The program is the first module that dl_iterate_phdr reports.
void const* ProgramModule() {
  static void const* const module = [] {
    void const* program = nullptr;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t /*size*/, void* data) {
          *static_cast<void const**>(data) = ModuleBaseOf(info->dlpi_phdr);
          return 1;
        },
        &program);
    return program;
  }();
  return module;
}

// The name in the symbol tables of the function that holds `pc`, as it
// stands there (mangled); null when no symbol covers it.
char const* SymbolAt(std::uintptr_t pc) {
  char const* symbol = nullptr;
  backtrace_syminfo(
      State(), pc,
      [](void* data, std::uintptr_t /*pc*/, char const* name, std::uintptr_t /*value*/, std::uintptr_t /*size*/) {
        *static_cast<char const**>(data) = name;
      },
      IgnoreError, &symbol);
  return symbol;
}

// `symbol` demangled, or as it stands when it is not a mangled name (the
// demangler would read a C function "f" as the type float).
std::string Demangled(char const* symbol) {
  if (std::strncmp(symbol, "_Z", 2) != 0) return symbol;
  int status = -1;
  char* const demangled = abi::__cxa_demangle(symbol, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : symbol;
  std::free(demangled);
  return name;
}

// Walks the frames from the innermost one: those up to and including the
// run of KorSystem frames, then those of a library that called GetTrace,
// are skipped; the rest are kept.
struct Capture {
  enum Phase { kBeforeThisModule, kInThisModule, kInCallerLibrary, kKeeping };
  Phase phase;
  void const* callerModule;
  std::uintptr_t* frames;
  int count;
};

int CollectFrame(void* data, std::uintptr_t pc) {
  Capture& capture = *static_cast<Capture*>(data);
  if (pc == 0 || pc == UINTPTR_MAX) return 0;
  void const* const module = ModuleBaseOf(reinterpret_cast<void const*>(pc));
  switch (capture.phase) {
    case Capture::kBeforeThisModule:
      if (module == ThisModule()) capture.phase = Capture::kInThisModule;
      return 0;
    case Capture::kInThisModule:
      if (module == ThisModule()) return 0;
      capture.callerModule = module;
      capture.phase = module != nullptr && module != ProgramModule() ? Capture::kInCallerLibrary
                                                                      : Capture::kKeeping;
      if (capture.phase == Capture::kInCallerLibrary) return 0;
      break;
    case Capture::kInCallerLibrary:
      if (module == capture.callerModule) return 0;
      capture.phase = Capture::kKeeping;
      break;
    case Capture::kKeeping:
      break;
  }
  capture.frames[capture.count++] = pc;
  return capture.count == KorBasicStackTrace::kMaxFrames ? 1 : 0;
}

// Prints frames as numbered lines, keeping the lines that `first` and
// `limit` select.
class FramePrinter {
 public:
  FramePrinter(std::FILE* stream, int first, int limit) : _stream(stream), _first(first), _limit(limit), _next(0) {}

  void PrintFrame(std::uintptr_t pc) {
    _lines.clear();
    backtrace_pcinfo(State(), pc, &FramePrinter::OnLine, IgnoreError, this);
    if (_lines.empty()) _lines.push_back(Line{nullptr, nullptr, 0});
    // The debug information may name a member function by its bare name;
    // the symbol table names the function the code belongs to in full. It
    // does not know inlined calls: those come first, the outermost last.
    Line& outermost = _lines.back();
    if (outermost.function == nullptr || std::strncmp(outermost.function, "_Z", 2) != 0) {
      char const* const symbol = SymbolAt(pc);
      if (symbol != nullptr) outermost.function = symbol;
    }
    for (Line const& line : _lines) PrintLine(line);
  }

 private:
  struct Line {
    char const* function;
    char const* file;
    int line;
  };

  static int OnLine(void* data, std::uintptr_t /*pc*/, char const* file, int line, char const* function) {
    static_cast<FramePrinter*>(data)->_lines.push_back(Line{function, file, line});
    return 0;
  }

  void PrintLine(Line const& line) {
    int const number = _next++;
    if (number < _first || (_limit > 0 && number >= _first + _limit)) return;
    std::string const name = line.function != nullptr ? Demangled(line.function) : "??";
    if (line.file != nullptr && line.line > 0) {
      std::fprintf(_stream, "#%d %s at %s:%d\n", number, name.c_str(), line.file, line.line);
    } else {
      std::fprintf(_stream, "#%d %s\n", number, name.c_str());
    }
  }

  std::FILE* _stream;
  int _first;
  int _limit;
  int _next;
  std::vector<Line> _lines;
};

}  // namespace

int KorStackTrace::GetTrace() {
  Capture capture{Capture::kBeforeThisModule, nullptr, _frames, 0};
  _frameCount = 0;
  if (State() == nullptr) return 0;
  backtrace_simple(State(), 0, CollectFrame, IgnoreError, &capture);
  _frameCount = capture.count;
  return _frameCount;
}

void KorBasicStackTrace::Print(std::FILE* stream, int first, int limit) const {
  if (stream == nullptr) return;
  FramePrinter printer(stream, first, limit);
  for (int i = 0; i < _frameCount; ++i) printer.PrintFrame(_frames[i]);
}

std::string KorFunctionName(void const* address) {
  if (State() == nullptr) return "";
  char const* const symbol = SymbolAt(reinterpret_cast<std::uintptr_t>(address));
  return symbol != nullptr ? Demangled(symbol) : "";
}
