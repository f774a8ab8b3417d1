// Counter blocks with the blocks not active, against their floor: the bare
// timer readings and the two allocations that a block makes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "ClockDifference.h"
#include "CountingAllocator.h"
#include <string.h>
#include "KorTime.h"
#include "PLMTeskPCS.h"

namespace {

constexpr char kBlockName[] = "Orders.Reserve";

// A block's unit stays registered until the exit hook; releasing them every
// so many blocks, untimed, keeps the memory of a long run bounded.
constexpr int kBlocksBetweenReleases = 1 << 16;

void Block(benchmark::State& state) {
  int blocks = 0;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    { PLMTeskPCS block(kBlockName, 0); }
    if (++blocks == kBlocksBetweenReleases) {
      // The exit hook releases the units; the next manager is built here.
      allocations.Untimed([] {
        PLMTeskPCSManager::synthese(0);
        PLMTeskPCSManager::get();
      });
      blocks = 0;
    }
  }
}
BENCHMARK(Block)->Name("Counters/Block");

// The readings of a unit's start and stop, and a unit and a name copy that
// stay allocated as a block's do, released as often.
void BlockParts(benchmark::State& state) {
  std::vector<void*> units(kBlocksBetweenReleases);
  std::vector<char*> names(kBlocksBetweenReleases);
  int blocks = 0;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    units[blocks] = ::operator new(sizeof(PLMTeskPCSUnit));
    names[blocks] = strdup(kBlockName);
    benchmark::DoNotOptimize(KorClock());
    benchmark::DoNotOptimize(kor_detail::MonotonicMilliseconds());
    benchmark::DoNotOptimize(KorClock());
    benchmark::DoNotOptimize(kor_detail::MonotonicMilliseconds());
    if (++blocks == kBlocksBetweenReleases) {
      allocations.Untimed([&] {
        for (int i = 0; i < blocks; ++i) {
          ::operator delete(units[i]);
          std::free(names[i]);
        }
      });
      blocks = 0;
    }
  }
  for (int i = 0; i < blocks; ++i) {
    ::operator delete(units[i]);
    std::free(names[i]);
  }
}
BENCHMARK(BlockParts)->Name("Floor/BlockParts");

}  // namespace
