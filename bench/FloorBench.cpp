// The floors: the C library writing the same bytes with fwrite or fputs to a
// FILE* on a regular file, and the bare cost of the clock readings.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

#include "CountingAllocator.h"
#include "KorTime.h"
#include "ScratchFiles.h"
#include "Workload.h"

namespace {

// A stream opened the way the trace opens its file destinations.
class AppendedFile {
 public:
  // The path member is declared before the stream, so it is already built when fopen reads it;
  // swapping the two declarations would open from an unconstructed string. A failed open leaves
  // the stream null, which callers must test.
  explicit AppendedFile(char const* fileName)
      : _path(bench::ScratchPath(fileName)), _stream(std::fopen(_path.c_str(), "a")) {}
  ~AppendedFile() {
    // fclose must not be given a null pointer, which is what a failed open leaves here.
    if (_stream != nullptr) std::fclose(_stream);
  }
  // A copy would hold the same FILE*, and the second destructor would close it again.
  AppendedFile(AppendedFile const&) = delete;
  AppendedFile& operator=(AppendedFile const&) = delete;

  std::string const& Path() const { return _path; }
  std::FILE* Stream() const { return _stream; }

 private:
  std::string _path;
  std::FILE* _stream;
};

void FwriteLine(benchmark::State& state) {
  AppendedFile file("floor_line.txt");
  if (file.Stream() == nullptr) return state.SkipWithError("cannot open the scratch file");
  bench::FileGrowthLimit limit(file.Path());
  // Declared last, so it is destroyed first and takes its final count before the stream is closed.
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    std::fwrite(bench::kLine, 1, bench::Length(bench::kLine), file.Stream());
    limit.Count(allocations);
  }
}
BENCHMARK(FwriteLine)->Name("Floor/FwriteLine");

void FputsTwoLines(benchmark::State& state) {
  AppendedFile file("floor_two_lines.txt");
  if (file.Stream() == nullptr) return state.SkipWithError("cannot open the scratch file");
  bench::FileGrowthLimit limit(file.Path());
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    // Both lines count as one write towards the limit, so the file is cut after 65536 iterations,
    // that is 131072 lines.
    std::fputs(bench::kOpeningLine, file.Stream());
    std::fputs(bench::kClosingLine, file.Stream());
    limit.Count(allocations);
  }
}
BENCHMARK(FputsTwoLines)->Name("Floor/FputsTwoLines");

void ClockReading(benchmark::State& state) {
  // Without DoNotOptimize the unused result could let the compiler drop the reading.
  for (auto _ : state) benchmark::DoNotOptimize(KorClock());
}
BENCHMARK(ClockReading)->Name("Floor/KorClock");

void ThreadClockReading(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(KorThreadClock());
}
BENCHMARK(ThreadClockReading)->Name("Floor/KorThreadClock");

void TickCountReading(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(KorGetTickCount());
}
BENCHMARK(TickCountReading)->Name("Floor/KorGetTickCount");

void StandardClockReading(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(std::clock());
}
BENCHMARK(StandardClockReading)->Name("Floor/clock");

}  // namespace
