// Counts the C++ heap allocations of the whole process, the library's
// included: the benchmark binary replaces the global operator new, and on ELF
// systems the dynamic linker binds every module's calls to it. Memory taken
// with malloc directly (strdup, for one) is not counted.
#ifndef PLMTESK_BENCH_COUNTING_ALLOCATOR_H_
#define PLMTESK_BENCH_COUNTING_ALLOCATOR_H_

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// Calls of any global operator new since the process started.
std::uint64_t AllocationCount();

// Publishes the allocations made during a benchmark's loop as the counter
// "allocs", per iteration. Build it right before the loop; it reports when
// it goes out of scope.
class AllocationsPerIteration {
 public:
  explicit AllocationsPerIteration(benchmark::State& state) : _state(state), _start(AllocationCount()) {}
  ~AllocationsPerIteration() {
    double const allocations = static_cast<double>(AllocationCount() - _start - _untimed);
    _state.counters["allocs"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
  }
  AllocationsPerIteration(AllocationsPerIteration const&) = delete;
  AllocationsPerIteration& operator=(AllocationsPerIteration const&) = delete;

  // Runs `work` (housekeeping between iterations) with the timer paused and
  // its allocations left out of the count.
  template <typename Work>
  void Untimed(Work&& work) {
    std::uint64_t const before = AllocationCount();
    _state.PauseTiming();
    work();
    _state.ResumeTiming();
    _untimed += AllocationCount() - before;
  }

 private:
  benchmark::State& _state;
  std::uint64_t _start;
  std::uint64_t _untimed = 0;
};

}  // namespace bench

#endif  // PLMTESK_BENCH_COUNTING_ALLOCATOR_H_
