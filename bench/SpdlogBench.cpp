// The peer: a named spdlog logger on a synchronous file sink, writing the
// same text and number, on the single-threaded sink and on the thread-safe
// one that a program with threads would pick, as the library's channels are
// safe under threads. Its pattern makes the same bytes as the channel's
// header: the name in 16 columns and a blank.
#include <benchmark/benchmark.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>

#include <memory>
#include <string>

#include "CountingAllocator.h"
#include "ScratchFiles.h"
#include "Workload.h"

namespace {

// A logger on a file sink of its own, and the path of the file.
struct Peer {
  Peer(std::string const& filePath, spdlog::sink_ptr sink) : path(filePath), logger(bench::kChannelName, sink) {
    logger.set_pattern("%-16n %v");
    logger.set_level(spdlog::level::info);
  }

  std::string path;
  spdlog::logger logger;
};

template <typename Sink>
Peer OnFile(char const* fileName) {
  std::string const path = bench::ScratchPath(fileName);
  return Peer(path, std::make_shared<Sink>(path));
}

Peer& SingleThreadedPeer() {
  static Peer peer = OnFile<spdlog::sinks::basic_file_sink_st>("spdlog.txt");
  return peer;
}

Peer& ThreadSafePeer() {
  static Peer peer = OnFile<spdlog::sinks::basic_file_sink_mt>("spdlog_mt.txt");
  return peer;
}

void DisabledLevel(benchmark::State& state) {
  spdlog::logger& logger = SingleThreadedPeer().logger;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    logger.debug("{} {}", bench::kTextWithoutBlank, bench::kNumber);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DisabledLevel)->Name("Spdlog/DisabledLevel");

// What a bracket would be: its opening and its closing line.
void DisabledLevelTwice(benchmark::State& state) {
  spdlog::logger& logger = SingleThreadedPeer().logger;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    logger.debug("{}() {{", bench::kFunction);
    logger.debug("}}");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DisabledLevelTwice)->Name("Spdlog/DisabledLevelTwice");

void WriteLines(benchmark::State& state, Peer& peer) {
  bench::FileGrowthLimit limit(peer.path);
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    peer.logger.info("{} {}", bench::kTextWithoutBlank, bench::kNumber);
    limit.Count(allocations);
  }
}

void Line(benchmark::State& state) { WriteLines(state, SingleThreadedPeer()); }
BENCHMARK(Line)->Name("Spdlog/Line");

void ThreadSafeLine(benchmark::State& state) { WriteLines(state, ThreadSafePeer()); }
BENCHMARK(ThreadSafeLine)->Name("Spdlog/ThreadSafeLine");

// The thread-safe logger shared by the threads, as the library's channel is.
void ThreadLines(benchmark::State& state) {
  spdlog::logger& logger = ThreadSafePeer().logger;
  for (auto _ : state) logger.info("{} {}", bench::kTextWithoutBlank, bench::kNumber);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ThreadLines)->Name("Spdlog/ThreadsLines")->Threads(8)->UseRealTime();

}  // namespace
