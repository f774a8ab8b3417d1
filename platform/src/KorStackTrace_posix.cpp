// POSIX: capture and symbolise the stack with libbacktrace (ELF systems
// where the compiler ships it).
#include <backtrace-supported.h>
#include <backtrace.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "KorStackTrace.h"
#include "StackFrames.h"

namespace {

using kor_detail::FrameLine;

void IgnoreError(void* /*data*/, char const* /*message*/, int /*errnum*/) {}

// One state for the process: libbacktrace keeps what it has read of the
// debug information there, and offers no way to free it.
backtrace_state* State() {
  static backtrace_state* const state =
      backtrace_create_state(nullptr, BACKTRACE_SUPPORTS_THREADS, IgnoreError, nullptr);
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

int AddLine(void* data, std::uintptr_t /*pc*/, char const* file, int line, char const* function) {
  static_cast<std::vector<FrameLine>*>(data)->push_back(
      FrameLine{function != nullptr ? function : "", file != nullptr ? file : "", line});
  return 0;
}

// The lines of the frame at `pc`. The debug information may name a member
// function by its bare name; the symbol table names the function the code
// belongs to in full. It does not know inlined calls: those come first, the
// outermost last.
std::vector<FrameLine> LinesOf(std::uintptr_t pc) {
  std::vector<FrameLine> lines;
  backtrace_pcinfo(State(), pc, AddLine, IgnoreError, &lines);
  if (lines.empty()) lines.push_back(FrameLine{"", "", 0});
  FrameLine& outermost = lines.back();
  if (outermost.function.compare(0, 2, "_Z") != 0) {
    backtrace_syminfo(
        State(), pc,
        [](void* data, std::uintptr_t /*pc*/, char const* name, std::uintptr_t /*value*/, std::uintptr_t /*size*/) {
          if (name != nullptr) *static_cast<std::string*>(data) = name;
        },
        IgnoreError, &outermost.function);
  }
  return lines;
}

}  // namespace

int KorStackTrace::GetTrace() {
  Capture capture{kor_detail::FrameFilter(), _frames, 0};
  _frameCount = 0;
  if (State() == nullptr) return 0;
  backtrace_simple(State(), 0, CollectFrame, IgnoreError, &capture);
  _frameCount = capture.count;
  return _frameCount;
}

void KorBasicStackTrace::Print(std::FILE* stream, int first, int limit) const {
  if (stream == nullptr) return;
  kor_detail::FramePrinter printer(stream, first, limit);
  for (int i = 0; i < _frameCount; ++i) printer.PrintFrame(LinesOf(_frames[i]));
}
