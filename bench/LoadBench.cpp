// The library under load: ten million lines to a file and a million infos
// pushed then popped, in memory that does not grow with the work; and eight
// threads writing lines to one file beside spdlog's thread-safe logger.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <vector>

#include "PLMTeskInfo.h"
#include "PLMTeskTrace.h"
#include "ScratchFiles.h"
#include "Workload.h"

namespace {

// Bytes of the heap in use, as the C library counts them: what the
// library holds, whatever the allocator keeps from the system.
double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

double PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss);
}

constexpr int kLoadLines = 10'000'000;
constexpr int kLoadInfos = 1'000'000;

void TenMillionLines(benchmark::State& state) {
  std::string const path = bench::ScratchPath("load_lines.txt");
  PLMTeskTrace trace(bench::kChannelName, bench::kChannelName, path.c_str(), 1, KorTraModeBuffered);
  bench::FileGrowthLimit limit(path);
  bench::AllocationsPerIteration allocations(state);
  double const heapBefore = HeapInUse();
  double const peakBefore = PeakResidentKilobytes();
  for (auto _ : state) {
    for (int line = 0; line < kLoadLines; ++line) {
      trace << bench::kText << line << endl;
      limit.Count(allocations);
    }
  }
  state.counters["heap_growth_kb"] = (HeapInUse() - heapBefore) / 1024;
  state.counters["peak_rss_growth_kb"] = PeakResidentKilobytes() - peakBefore;
  state.SetItemsProcessed(state.iterations() * kLoadLines);
}
BENCHMARK(TenMillionLines)->Name("Load/TenMillionLines")->Iterations(1)->Unit(benchmark::kMillisecond);

void MillionPushesThenPops(benchmark::State& state) {
  PLMTeskInfo info;
  info.Init(bench::kCatalog, bench::kKey, E_FAIL, "Orders.cpp", 42);
  info << "A-1042" << 3;
  double const heapBefore = HeapInUse();
  double pushed = 0;
  for (auto _ : state) {
    for (int i = 0; i < kLoadInfos; ++i) info.Push();
    pushed = HeapInUse();
    PLMTeskInfo popped;
    while (PLMTeskInfo::Pop(popped) == S_OK) {
    }
  }
  state.counters["heap_after_pushes_mb"] = (pushed - heapBefore) / (1024 * 1024);
  state.counters["heap_after_pops_kb"] = (HeapInUse() - heapBefore) / 1024;
  state.SetItemsProcessed(state.iterations() * kLoadInfos);
}
BENCHMARK(MillionPushesThenPops)->Name("Load/MillionPushesThenPops")->Iterations(1)->Unit(benchmark::kMillisecond);

// One channel shared by the threads, on one file.
PLMTeskTrace& SharedChannel() {
  static std::string const path = bench::ScratchPath("threads_lines.txt");
  static PLMTeskTrace trace(bench::kChannelName, bench::kChannelName, path.c_str(), 1, KorTraModeBuffered);
  return trace;
}

void ThreadLines(benchmark::State& state) {
  PLMTeskTrace& trace = SharedChannel();
  for (auto _ : state) trace << bench::kText << bench::kNumber << endl;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ThreadLines)->Name("Threads/Lines")->Threads(8)->UseRealTime();

}  // namespace
