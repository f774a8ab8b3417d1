// KorStackTrace: the calling thread's stack, captured and printed.
#ifndef KOR_STACK_TRACE_H_
#define KOR_STACK_TRACE_H_

#include <cstdint>
#include <cstdio>
#include <string>

#include "KorSystemExport.h"

// Holds the return addresses of a captured stack, nearest first, and prints
// them, one frame a line:
//
//   #0 OrderService::Place(long) at /src/orders/OrderService.cpp:42
//   #1 main at /src/orders/main.cpp:17
//
// with the number of the line, the demangled function name and, where debug
// information exists, the source file and line. A function whose name is not
// known is "??" on ELF systems; on Windows it is its module and the offset in
// it ("KorSystem.dll+0x1a2b"), which a debugger or a map file names.
// A call inlined into another has a line of its own, before its caller's.
// Where no stack can be captured, Print writes the single line
// "(no stack trace available on this platform)".
class KORSYSTEM_EXPORT KorBasicStackTrace {
 public:
  // The frames nearest the capture that are kept; deeper ones are dropped.
  static constexpr int kMaxFrames = 64;

  KorBasicStackTrace() : _frameCount(0), _frames() {}

  // Writes the lines from number `first` on (0: from the top), at most
  // `limit` of them (0: all) to `stream`. Nothing is flushed.
  void Print(std::FILE* stream, int first, int limit) const;

 protected:
  int _frameCount;
  std::uintptr_t _frames[kMaxFrames];
};

// Captures the stack on GetTrace. The frames of KorSystem are left out and,
// when the function that calls GetTrace lies in a shared library, so are the
// frames of that library above its caller: a library that dumps the stack
// shows who called into it, a program shows its own frames from the one that
// called GetTrace.
class KORSYSTEM_EXPORT KorStackTrace : public KorBasicStackTrace {
 public:
  KorStackTrace() = default;

  // Captures the calling thread's stack, replacing an earlier capture;
  // returns the number of frames kept (0 where nothing can be captured).
  int GetTrace();
};

// The demangled name of the function whose code holds `address` (its entry,
// or any address inside it), from the symbol tables of the program and its
// libraries, so that static functions are named too:
// "OrderService::Place(long)". Empty where no symbol covers the address or
// no backend can tell. Shares what the stack traces have read of the
// symbol tables; any thread may call it.
KORSYSTEM_EXPORT std::string KorFunctionName(void const* address);

#endif  // KOR_STACK_TRACE_H_
