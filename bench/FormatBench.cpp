// fmt formatting on a channel (PLMTeskFormat.h), beside spdlog formatting
// the same "{} {}" (SpdlogBench.cpp): on the shown channel of the line cases
// and on the hidden one.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "PLMTeskFormat.h"
#include "ScratchFiles.h"
#include "Workload.h"

namespace {

// The channels of the trace cases are those of TraceBench.cpp; these are
// this file's own, on files of their own, shown and hidden as KOR_TRACE
// decides at construction.
struct FormatChannels {
  FormatChannels()
      : shownPath(bench::ScratchPath("format_shown.txt")),
        shown(bench::kChannelName, bench::kChannelName, shownPath.c_str(), 1, KorTraModeBuffered),
        hidden(bench::kHiddenChannelName, bench::kHiddenChannelName,
               bench::ScratchPath("format_hidden.txt").c_str(), 1, KorTraModeBuffered) {}

  std::string shownPath;
  PLMTeskTrace shown;
  PLMTeskTrace hidden;
};

FormatChannels& TheChannels() {
  static FormatChannels channels;
  return channels;
}

void ShownFormat(benchmark::State& state) {
  FormatChannels& channels = TheChannels();
  bench::FileGrowthLimit limit(channels.shownPath);
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    channels.shown.format(FMT_STRING("{} {}\n"), bench::kTextWithoutBlank, bench::kNumber);
    limit.Count(allocations);
  }
}
BENCHMARK(ShownFormat)->Name("Trace/Shown/Format");

void NotShownFormat(benchmark::State& state) {
  PLMTeskTrace& trace = TheChannels().hidden;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    trace.format(FMT_STRING("{} {}\n"), bench::kTextWithoutBlank, bench::kNumber);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(NotShownFormat)->Name("Trace/NotShown/Format");

}  // namespace
