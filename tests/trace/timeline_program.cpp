// Scenarios of brackets on a timeline, one per process: ZUX_TRACE_EVENTS is
// read when the library loads.
//
//   timeline_program brackets      brackets on a shown and a hidden channel, and an info push
//   timeline_program threads       nested brackets on four threads
//   timeline_program exit-inside   exit() while brackets are open
//   timeline_program shared        a bracket and a counter block, for one file named twice
//   timeline_program dynamic-names brackets named by texts that die with their step
//   timeline_program many          20,000 brackets on each of four threads, named in turn by
//                                  five texts in one buffer
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "PLMTeskInfo.h"
#include "PLMTeskPCS.h"
#include "PLMTeskTrace.h"

namespace {

PLMTeskTrace shown("Shown", "Shown", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
PLMTeskTrace hidden("Hidden", "Hidden", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);

// Long enough that brackets one after the other never share their span on
// a timeline counted in microseconds.
void Work(int microseconds = 30) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
  while (std::chrono::steady_clock::now() < end) {
  }
}

void Leaf(char const* name) {
  PLMTeskTraceStep step(&hidden, name);
  Work();
}

void Nested() {
  PLMTeskTraceStep outer(&shown, "Outer");
  Work();
  {
    PLMTeskTraceStep middle(&hidden, "Middle");
    Work();
    Leaf("Inner");
  }
  Work();
}

}  // namespace

int main(int argc, char** argv) {
  std::string const scenario = argc > 1 ? argv[1] : "";
  if (scenario == "brackets") {
    PLMTeskTraceStep outer(&shown, "Outer");
    Work();
    Leaf("Inner");
    Leaf("Inner");
    PLMTeskInfo info;
    info.Init(KorUnicodeString("order refused"), E_FAIL, __FILE__, __LINE__);
    info.Push();
    Work();
  } else if (scenario == "threads") {
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
      threads.emplace_back([] {
        for (int round = 0; round < 50; ++round) Nested();
      });
    }
    for (std::thread& thread : threads) thread.join();
  } else if (scenario == "exit-inside") {
    PLMTeskTraceStep outer(&shown, "Outer");
    Leaf("Inner");
    std::exit(0);
  } else if (scenario == "dynamic-names") {
    for (int round = 0; round < 2; ++round) {
      for (char const* stem : {"Parse", "Print"}) {
        std::string const name = std::string(stem) + "Dynamic";
        PLMTeskTraceStep step(&shown, name.c_str());
        Work();
      }
    }
  } else if (scenario == "many") {
    // Enough events that every thread hands full buffers on many times; the
    // name's buffer holds another text at the same address at each bracket.
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
      threads.emplace_back([] {
        char const* const stems[] = {"Parse", "Print", "Check", "Store", "Route"};
        std::string name;
        for (int bracket = 0; bracket < 20000; ++bracket) {
          name = stems[bracket % 5];
          PLMTeskTraceStep step(&hidden, name.c_str());
          Work(2);
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
  } else if (scenario == "shared") {
    PLMTeskTraceStep outer(&shown, "Outer");
    PLMTeskPCS block(1, "Orders", "Place", 0);
    Work();
  } else {
    std::fprintf(stderr, "unknown scenario %s\n", scenario.c_str());
    return 2;
  }
  return 0;
}
