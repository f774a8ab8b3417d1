// The trace channels: operations on a channel that is not shown, and lines
// and brackets on a shown channel with a file destination.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchChannels.h"
#include "CountingAllocator.h"
#include "PLMTeskTrace.h"
#include "ScratchFiles.h"
#include "Workload.h"

namespace {

using bench::Channels;
using bench::TheChannels;

// The compiler sees that nothing changes a hidden channel and would hoist
// its test out of the loop; a memory clobber makes each iteration read it,
// as a call in real code would.
void NotShownText(benchmark::State& state) {
  PLMTeskTrace& trace = TheChannels().hidden;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    trace << bench::kText;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(NotShownText)->Name("Trace/NotShown/Text");

void NotShownNumber(benchmark::State& state) {
  PLMTeskTrace& trace = TheChannels().hidden;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    trace << bench::kNumber;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(NotShownNumber)->Name("Trace/NotShown/Number");

void NotShownLine(benchmark::State& state) {
  PLMTeskTrace& trace = TheChannels().hidden;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    trace << bench::kText << bench::kNumber << endl;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(NotShownLine)->Name("Trace/NotShown/Line");

void NotShownPrintf(benchmark::State& state) {
  PLMTeskTrace& trace = TheChannels().hidden;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    trace.printf("%s%d\n", bench::kText, bench::kNumber);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(NotShownPrintf)->Name("Trace/NotShown/Printf");

void NotShownStep(benchmark::State& state) {
  PLMTeskTrace& trace = TheChannels().hidden;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    PLMTeskTraceStep step(&trace, bench::kFunction);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(NotShownStep)->Name("Trace/NotShown/Step");

void ShownLine(benchmark::State& state) {
  Channels& channels = TheChannels();
  PLMTeskTrace& trace = channels.shown;
  bench::FileGrowthLimit limit(channels.shownPath);
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    trace << bench::kText << bench::kNumber << endl;
    limit.Count(allocations);
  }
}
BENCHMARK(ShownLine)->Name("Trace/Shown/Line");

// Runs `body` inside `depth` brackets on the shown channel.
template <typename Body>
void InsideBrackets(int depth, Body const& body) {
  if (depth == 0) return body();
  PLMTeskTraceStep step(&TheChannels().shown, bench::kFunction);
  InsideBrackets(depth - 1, body);
}

// The same line at a depth of brackets given by the argument; "line_bytes"
// is its length, header included, for the cost per byte.
void LineAtDepth(benchmark::State& state) {
  int const depth = static_cast<int>(state.range(0));
  InsideBrackets(depth, [&state] { ShownLine(state); });
  state.counters["line_bytes"] = static_cast<double>(bench::Length(bench::kLine) + 2 * depth);
}
BENCHMARK(LineAtDepth)->Name("Trace/Shown/Depth")->Arg(10)->Arg(1000);

void ShownStep(benchmark::State& state) {
  Channels& channels = TheChannels();
  PLMTeskTrace& trace = channels.shown;
  bench::FileGrowthLimit limit(channels.shownPath);
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    { PLMTeskTraceStep step(&trace, bench::kFunction); }
    limit.Count(allocations);
  }
}
BENCHMARK(ShownStep)->Name("Trace/Shown/Step");

// A channel built while KOR_TRACE holds a value of a megabyte, 60,000
// entries: the value is read once, not again for each channel.
void BuildChannelUnderLongActivation(benchmark::State& state) {
  std::string value;
  for (int entry = 0; value.size() < 1024 * 1024; ++entry) value += "Channel" + std::to_string(entry) + ":3,";
  value += bench::kChannelName;
  char const* const previous = std::getenv("KOR_TRACE");
  std::string const kept = previous != nullptr ? previous : "";
  setenv("KOR_TRACE", value.c_str(), 1);
  for (auto _ : state) {
    PLMTeskTrace channel(bench::kHiddenChannelName, bench::kHiddenChannelName, "STDERR", 1, KorTraModeBuffered);
    benchmark::DoNotOptimize(&channel);
  }
  if (previous != nullptr) {
    setenv("KOR_TRACE", kept.c_str(), 1);
  } else {
    unsetenv("KOR_TRACE");
  }
}
BENCHMARK(BuildChannelUnderLongActivation)->Name("Trace/BuildChannel/MegabyteActivation");

}  // namespace
