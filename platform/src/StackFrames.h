// What the stack-trace backends share: which captured frames are kept, and
// how the lines of the frames are printed.
#ifndef KOR_STACK_FRAMES_H_
#define KOR_STACK_FRAMES_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kor_detail {

// Walks the frames of a capture from the innermost one and keeps those
// KorStackTrace promises: the frames up to and with the run of KorSystem
// frames are left out, then those of a library that called GetTrace; the
// rest are kept.
class FrameFilter {
 public:
  FrameFilter();

  // Whether the frame at the code address `pc` is kept.
  bool Keeps(std::uintptr_t pc);

 private:
  enum class Phase { kBeforeThisModule, kInThisModule, kInCallerLibrary, kKeeping };

  Phase _phase;
  void const* _callerModule;
};

// One line of a frame: a function, mangled or not (empty where it is not
// known), and where known the source file and line.
struct FrameLine {
  std::string function;
  std::string file;
  int line;
};

// The readable form of a mangled C++ name ("_Z..."); other names, C
// functions' among them, as they are.
std::string DemangledName(std::string const& name);

// Prints the lines of the frames, numbered from 0, keeping those that
// `first` and `limit` select (KorBasicStackTrace::Print).
class FramePrinter {
 public:
  FramePrinter(std::FILE* stream, int first, int limit) : _stream(stream), _first(first), _limit(limit), _next(0) {}

  // Prints one frame's lines: its inlined calls first, the outermost last.
  void PrintFrame(std::vector<FrameLine> const& lines);

 private:
  void PrintLine(FrameLine const& line);

  std::FILE* _stream;
  int _first;
  int _limit;
  int _next;
};

}  // namespace kor_detail

#endif  // KOR_STACK_FRAMES_H_
