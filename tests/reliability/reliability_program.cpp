// Scenarios of the library under threads and faults, one per process: each
// needs an environment or an end of its own.
//
//   reliability_program threads-stdout           lines and brackets of 8 threads on STDOUT
//   reliability_program counter-threads          counter blocks of 8 threads (YAL_PCS=YES)
//   reliability_program brackets N               N brackets in a counter block with an event,
//                                                every line flushed, for report files
//   reliability_program events                   a counter block with an event
//   reliability_program channel-file PATH        a line on a channel writing to PATH
//   reliability_program write-after-destructor PATH
//                                                a static channel written by a later destructor
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "PLMTeskPCS.h"
#include "PLMTeskTrace.h"

namespace {

constexpr int kThreads = 8;
constexpr int kPerThread = 300;

void OnThreads(void (*work)(int)) {
  std::vector<std::thread> threads;
  for (int index = 0; index < kThreads; ++index) threads.emplace_back(work, index);
  for (std::thread& thread : threads) thread.join();
}

PLMTeskTrace& ThreadsChannel() {
  static PLMTeskTrace channel("Threads", "Threads", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  return channel;
}

void WriteLines(int thread) {
  PLMTeskTrace& trace = ThreadsChannel();
  for (int line = 0; line < kPerThread; ++line) {
    PLMTeskTraceStep step(&trace, "Work");
    trace << "thread " << thread << " line " << line;
    trace << endl;
    trace.printf("printf %d %d\n", thread, line);
  }
}

void OpenBlocks(int /*thread*/) {
  for (int i = 0; i < kPerThread; ++i) {
    PLMTeskPCS outer("outer", 0);
    PLMTeskPCS inner("inner", 0);
    // A copy shares the unit but leaves the nesting alone.
    PLMTeskPCS copy(inner);
  }
}

// Writes on a channel in its destructor; built before the channel, so
// destroyed after it.
struct LateWriter {
  PLMTeskTrace* channel = nullptr;
  ~LateWriter() {
    if (channel != nullptr) *channel << "after the channel's end" << endl;
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::string const scenario = argc > 1 ? argv[1] : "";
  char const* const argument = argc > 2 ? argv[2] : "";
  if (scenario == "threads-stdout") {
    OnThreads(WriteLines);
  } else if (scenario == "counter-threads") {
    OnThreads(OpenBlocks);
  } else if (scenario == "brackets") {
    PLMTeskTrace channel("Brackets", "Brackets", PLMTeskTrace::STDOUT, 1, KorTraModeFlushLines);
    PLMTeskPCS block(1, "Brackets", "Block", 0);
    for (int i = std::atoi(argument); i > 0; --i) PLMTeskTraceStep step(&channel, "Bracketed");
  } else if (scenario == "events") {
    PLMTeskPCS block(1, "Events", "Block", 0);
  } else if (scenario == "channel-file") {
    PLMTeskTrace channel("ToFile", "ToFile", argument, 1, KorTraModeBuffered);
    channel << "a line" << endl;
  } else if (scenario == "write-after-destructor") {
    static LateWriter writer;
    static PLMTeskTrace channel("Ending", "Ending", argument, 1, KorTraModeBuffered);
    writer.channel = &channel;
    channel << "before the end" << endl;
  } else {
    std::fprintf(stderr, "unknown scenario %s\n", scenario.c_str());
    return 2;
  }
  return 0;
}
