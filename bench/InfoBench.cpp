// Diagnostic infos: the stack's Push and Pop with the channel "TeskInfo" not
// active, and GetMessage from a catalog already loaded, each against a floor
// of the standard containers doing the same work.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "CountingAllocator.h"
#include "KorResult.h"
#include "PLMTeskInfo.h"
#include "Workload.h"

namespace {

using bench::kCatalog;
using bench::kKey;

// An info with two parameters, as a failing call would fill it.
PLMTeskInfo RefusedOrder() {
  PLMTeskInfo info;
  info.Init(kCatalog, kKey, E_FAIL, "Orders.cpp", 42);
  info << "A-1042" << 3;
  return info;
}

void PushPop(benchmark::State& state) {
  PLMTeskInfo const info = RefusedOrder();
  PLMTeskInfo pushed = info;
  PLMTeskInfo popped;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    pushed.Push();
    PLMTeskInfo::Pop(popped);
  }
}
BENCHMARK(PushPop)->Name("Info/PushPop");

void VectorCopy(benchmark::State& state) {
  PLMTeskInfo const info = RefusedOrder();
  std::vector<PLMTeskInfo> stack;
  stack.reserve(16);
  PLMTeskInfo popped;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    stack.push_back(info);
    popped = stack.back();
    stack.pop_back();
  }
}
BENCHMARK(VectorCopy)->Name("Floor/VectorCopy");

// A record keeps its message once composed, so every iteration takes a
// fresh copy from a batch that is refilled untimed.
constexpr int kBatch = 1024;

void GetMessage(benchmark::State& state) {
  PLMTeskInfo const info = RefusedOrder();
  std::vector<PLMTeskInfo> batch(kBatch, info);
  int next = 0;
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(batch[next].GetMessage());
    if (++next == kBatch) {
      allocations.Untimed([&] {
        for (PLMTeskInfo& record : batch) record = info;
      });
      next = 0;
    }
  }
}
BENCHMARK(GetMessage)->Name("Info/GetMessage");

// Replaces {1}..{9} by the parameters, as a catalog does.
std::string Insert(std::string const& text, std::vector<std::string> const& parameters) {
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' &&
        static_cast<std::size_t>(text[i + 1] - '0') <= parameters.size()) {
      out += parameters[static_cast<std::size_t>(text[i + 1] - '1')];
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

void MapLookup(benchmark::State& state) {
  std::unordered_map<std::string, std::string> messages = {
      {"OrderAccepted", "Order {1} accepted"}, {kKey, bench::kCatalogText}, {"OrderShipped", "Order {1} shipped to {2}"},
      {"StockLow", "Stock of {1} below {2}"}, {"CustomerUnknown", "Customer {1} unknown"}};
  std::vector<std::string> const parameters = {"A-1042", "3"};
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    auto const found = messages.find(kKey);
    benchmark::DoNotOptimize(Insert(found->second, parameters));
  }
}
BENCHMARK(MapLookup)->Name("Floor/MapLookup");

}  // namespace
