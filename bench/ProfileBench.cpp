// RecordProfile, the sample that a trace step files when profiling is on,
// with few and with many distinct pairs of channel and function; and the
// same step writing its coverage line besides.
//
// Profiling is switched on when the library loads, by ZUX_TRACE_REPORT with
// ZUX_TRACE_TIME, so these cases exist only in a process started with both:
// ZUX_TRACE_TIME=NoCoverage keeps coverage lines out of RecordProfile, any
// other value makes the run of CoverageAndProfile.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "KorEnv.h"
#include "PLMTeskTrace.h"
#include "ScratchFiles.h"

namespace {

constexpr int kMostPairs = 10000;

// The records hold the names by reference until the summary is written at
// exit, after every static object of this program is gone: never freed.
std::vector<std::string> const& FunctionNames() {
  static auto* names = [] {
    auto* made = new std::vector<std::string>();
    made->reserve(kMostPairs);
    for (int i = 0; i < kMostPairs; ++i) made->push_back("Function" + std::to_string(i));
    return made;
  }();
  return *names;
}

PLMTeskTrace& ProfiledChannel() {
  static PLMTeskTrace channel("BenchProfiled", "BenchProfiled", bench::ScratchPath("profiled.txt").c_str(), 1,
                              KorTraModeBuffered);
  return channel;
}

// Each iteration closes a step on a channel that is not shown, which costs
// two clock readings besides the sample; the ratio between the two pair
// counts is what tells how the search grows.
void RecordProfile(benchmark::State& state) {
  int const pairs = static_cast<int>(state.range(0));
  std::vector<std::string> const& names = FunctionNames();
  PLMTeskTrace& channel = ProfiledChannel();
  for (int i = 0; i < pairs; ++i) PLMTeskTraceStep step(&channel, names[i].c_str());

  int next = 0;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    { PLMTeskTraceStep step(&channel, names[next].c_str()); }
    if (++next == pairs) next = 0;
  }
}

// The report only grows and cannot be cut under the library's writer: a
// fixed number of coverage lines per repetition keeps it to some megabytes.
constexpr int kCoverageLines = 1 << 20;

[[maybe_unused]] bool const registered = [] {
  char const* const time = KorGetEnv("ZUX_TRACE_TIME");
  if (KorGetEnv("ZUX_TRACE_REPORT") == nullptr || time == nullptr) return false;
  if (std::strcmp(time, "NoCoverage") == 0) {
    benchmark::RegisterBenchmark("Trace/RecordProfile", RecordProfile)->Arg(10)->Arg(kMostPairs);
  } else {
    benchmark::RegisterBenchmark("Trace/CoverageAndProfile", RecordProfile)->Arg(10)->Iterations(kCoverageLines);
  }
  return true;
}();

}  // namespace
