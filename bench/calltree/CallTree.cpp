// A call tree of distinct functions, for what a bracket costs in a whole
// program beside a function tracer. Built twice from this source: with a
// trace step in every function (PLMTESK_CALLTREE_STEPS), and bare at
// -finstrument-functions, for uftrace to record.
//
//   plmtesk_calltree_steps WALKS   walks the tree WALKS times, then prints
//                                  "calls N": the functions called
#include <cstdio>
#include <cstdlib>

#if defined(PLMTESK_CALLTREE_STEPS)
#include "PLMTeskTrace.h"
#endif

namespace {

constexpr int kFanOut = 4;
constexpr int kLevels = 6;

constexpr long long NodeCount() {
  long long count = 0;
  long long onLevel = 1;
  for (int level = 0; level < kLevels; ++level, onLevel *= kFanOut) count += onLevel;
  return count;
}

#if defined(PLMTESK_CALLTREE_STEPS)
// Not shown in the runs: a step has something to do only when the report
// records brackets.
PLMTeskTrace gChannel("CallTree", "CallTree", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
#define PLMTESK_CALLTREE_BRACKET PLMTeskTraceStep step(&gChannel, __PRETTY_FUNCTION__)
#else
#define PLMTESK_CALLTREE_BRACKET
#endif

// Each function's own work, which also keeps the compiler from folding
// functions of the same shape into one.
volatile unsigned gWork;

template <int Level, int Index>
__attribute__((noinline)) void Node() {
  PLMTESK_CALLTREE_BRACKET;
  gWork = gWork + Index;
  if constexpr (Level + 1 < kLevels) {
    static_assert(kFanOut == 4, "one call per child");
    Node<Level + 1, Index * kFanOut>();
    Node<Level + 1, Index * kFanOut + 1>();
    Node<Level + 1, Index * kFanOut + 2>();
    Node<Level + 1, Index * kFanOut + 3>();
  }
}

}  // namespace

// Not instrumented itself, so that the calls counted are the tree's alone.
__attribute__((no_instrument_function)) int main(int argc, char** argv) {
  long long const walks = argc == 2 ? std::atoll(argv[1]) : 0;
  if (walks <= 0) {
    std::fprintf(stderr, "usage: %s WALKS (a positive number of walks of the tree)\n", argv[0]);
    return 2;
  }
#if defined(PLMTESK_CALLTREE_STEPS)
  if (*gChannel._activation != 0) {
    std::fprintf(stderr, "the channel CallTree is measured not shown: KOR_TRACE must not activate it\n");
    return 2;
  }
#endif
  for (long long walk = 0; walk < walks; ++walk) Node<0, 0>();
  std::printf("calls %lld\n", walks * NodeCount());
  return 0;
}
