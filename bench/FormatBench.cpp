// fmt formatting on a channel (PLMTeskFormat.h), beside spdlog formatting
// the same "{} {}" (SpdlogBench.cpp): on the channels of the line cases.
#include <benchmark/benchmark.h>

#include "BenchChannels.h"
#include "CountingAllocator.h"
#include "PLMTeskFormat.h"
#include "ScratchFiles.h"
#include "Workload.h"

namespace {

using bench::Channels;
using bench::TheChannels;

void ShownFormat(benchmark::State& state) {
  Channels& channels = TheChannels();
  // The channel and its file outlive this function, but the limit starts from zero at each run, so
  // it counts only the writes made in this loop.
  bench::FileGrowthLimit limit(channels.shownPath);
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    // The format string itself supplies the blank and the newline; no endl follows. FMT_STRING
    // lets fmt check it against the argument types at compile time.
    channels.shown.format(FMT_STRING("{} {}\n"), bench::kTextWithoutBlank, bench::kNumber);
    limit.Count(allocations);
  }
}
BENCHMARK(ShownFormat)->Name("Trace/Shown/Format");

void NotShownFormat(benchmark::State& state) {
  // No growth limit is needed, since a hidden channel adds nothing to its file.
  PLMTeskTrace& trace = TheChannels().hidden;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    trace.format(FMT_STRING("{} {}\n"), bench::kTextWithoutBlank, bench::kNumber);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(NotShownFormat)->Name("Trace/NotShown/Format");

}  // namespace
