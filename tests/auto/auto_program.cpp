// Scenarios of the brackets of PLMTeskAutoTrace, one per process: the
// channel "Auto" and the trace settings are read when the libraries load.
// Not instrumented itself: the brackets are those of traced_functions.cpp.
//
//   auto_program fibonacci N     Fib(N); prints "Fib calls: C", the calls Fib counted
//   auto_program order           orders::Place() and what it calls
//   auto_program deep LEVELS     Deep(LEVELS): Dive LEVELS times, then Surface
//   auto_program deep-thrown LEVELS   the same, the innermost Dive throwing to Deep
//   auto_program meeting LEVELS  two threads at once each Descend LEVELS times, and
//                                meet at the bottom before they climb back
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "traced_functions.h"

namespace {

std::atomic<int> gArrived{0};

// Waits until both threads are at the bottom, so that their brackets are
// all open at once.
void Meet() {
  ++gArrived;
  while (gArrived.load() < 2) std::this_thread::yield();
}

}  // namespace

int main(int argc, char** argv) {
  char const* const scenario = argc > 1 ? argv[1] : "";
  int const number = argc > 2 ? std::atoi(argv[2]) : 0;
  if (std::strcmp(scenario, "fibonacci") == 0) {
    std::printf("Fib calls: %ld\n", CountFibCalls(number));
  } else if (std::strcmp(scenario, "order") == 0) {
    PlaceOrder();
  } else if (std::strcmp(scenario, "deep") == 0 || std::strcmp(scenario, "deep-thrown") == 0) {
    GoDeep(number, std::strcmp(scenario, "deep-thrown") == 0);
  } else if (std::strcmp(scenario, "meeting") == 0) {
    std::thread first(DescendAndMeet, number, Meet);
    std::thread second(DescendAndMeet, number, Meet);
    first.join();
    second.join();
  } else {
    std::fprintf(stderr, "unknown scenario %s\n", scenario);
    return 2;
  }
  return 0;
}
