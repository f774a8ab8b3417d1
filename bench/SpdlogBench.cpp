// The peer: a named spdlog logger on a synchronous, single-threaded file
// sink, writing the same text and number. Its pattern makes the same bytes
// as the channel's header: the name in 16 columns and a blank.
#include <benchmark/benchmark.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>

#include <memory>

#include "CountingAllocator.h"
#include "ScratchFiles.h"
#include "Workload.h"

namespace {

struct Peer {
  Peer()
      : path(bench::ScratchPath("spdlog.txt")),
        logger(bench::kChannelName, std::make_shared<spdlog::sinks::basic_file_sink_st>(path)) {
    logger.set_pattern("%-16n %v");
    logger.set_level(spdlog::level::info);
  }

  std::string path;
  spdlog::logger logger;
};

Peer& ThePeer() {
  static Peer peer;
  return peer;
}

void DisabledLevel(benchmark::State& state) {
  spdlog::logger& logger = ThePeer().logger;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    logger.debug("{} {}", bench::kTextWithoutBlank, bench::kNumber);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DisabledLevel)->Name("Spdlog/DisabledLevel");

void Line(benchmark::State& state) {
  Peer& peer = ThePeer();
  bench::FileGrowthLimit limit(peer.path);
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    peer.logger.info("{} {}", bench::kTextWithoutBlank, bench::kNumber);
    limit.Count(allocations);
  }
}
BENCHMARK(Line)->Name("Spdlog/Line");

}  // namespace

namespace {

// The thread-safe peer: the basic file logger with its mutex, shared by
// the threads as the library's channel is.
spdlog::logger& SharedLogger() {
  static std::string const path = bench::ScratchPath("spdlog_threads.txt");
  static spdlog::logger logger = [] {
    spdlog::logger made(bench::kChannelName, std::make_shared<spdlog::sinks::basic_file_sink_mt>(path));
    made.set_pattern("%-16n %v");
    return made;
  }();
  return logger;
}

void ThreadLines(benchmark::State& state) {
  spdlog::logger& logger = SharedLogger();
  for (auto _ : state) logger.info("{} {}", bench::kTextWithoutBlank, bench::kNumber);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ThreadLines)->Name("Spdlog/ThreadsLines")->Threads(8)->UseRealTime();

}  // namespace
