// POSIX: capture and symbolise the stack with libbacktrace (ELF systems
// where the compiler ships it).
#include <backtrace-supported.h>
#include <backtrace.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BacktraceLines.h"
#include "KorStackTrace.h"
#include "StackFrames.h"

namespace {

using kor_detail::FrameLine;
using kor_detail::IgnoreBacktraceError;

// One state for the process: libbacktrace keeps what it has read of the
// debug information there, and offers no way to free it.
backtrace_state* State() {
  static backtrace_state* const state =
      backtrace_create_state(nullptr, BACKTRACE_SUPPORTS_THREADS, IgnoreBacktraceError, nullptr);
  return state;
}

struct Capture {
  kor_detail::FrameFilter filter;
  std::uintptr_t* frames;
  int count;
};

int CollectFrame(void* data, std::uintptr_t pc) {
  Capture& capture = *static_cast<Capture*>(data);
  if (!capture.filter.Keeps(pc)) return 0;
  capture.frames[capture.count++] = pc;
  return capture.count == KorBasicStackTrace::kMaxFrames ? 1 : 0;
}

}  // namespace

int KorStackTrace::GetTrace() {
  Capture capture{kor_detail::FrameFilter(), _frames, 0};
  _frameCount = 0;
  if (State() == nullptr) return 0;
  backtrace_simple(State(), 0, CollectFrame, IgnoreBacktraceError, &capture);
  _frameCount = capture.count;
  return _frameCount;
}

void KorBasicStackTrace::Print(std::FILE* stream, int first, int limit) const {
  if (stream == nullptr) return;
  kor_detail::FramePrinter printer(stream, first, limit);
  std::vector<FrameLine> lines;
  for (int i = 0; i < _frameCount; ++i) {
    lines.clear();
    kor_detail::AddBacktraceLines(State(), _frames[i], lines);
    printer.PrintFrame(lines);
  }
}

std::string KorFunctionName(void const* address) {
  if (State() == nullptr) return "";
  return kor_detail::DemangledName(kor_detail::SymbolNameAt(State(), reinterpret_cast<std::uintptr_t>(address)));
}
