// The suite's entry: checks that the environment is the one the cases were
// written for, then runs Google Benchmark as usual.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "KorEnv.h"
#include "KorMsgCatalog.h"
#include "KorTime.h"
#include "KorTrace.h"
#include "Workload.h"

namespace {

// What KOR_TRACE gives a channel of that name, read as the channels read it.
bool IsActivated(char const* name) {
  KorTrace probe(name, name, KorTraModeBuffered, "STDERR", 1024);
  return *probe._activation != 0 && probe._level <= 1;
}

// Loads the catalog of the info cases, as their measurements expect.
bool IsCatalogFound() {
  KorUnicodeString const none;
  return !KorMsgCatalog::BuildMessage(bench::kCatalog, bench::kKey, nullptr, 0, none, nullptr).IsEmpty();
}

bool Equals(char const* value, char const* text) { return value != nullptr && std::strcmp(value, text) == 0; }

// What is wrong with the environment, or null.
char const* EnvironmentProblem() {
  // The library's own channel read KOR_TRACE at load; an active one would
  // turn every info push into a framed message and a stack dump.
  if (!IsActivated(bench::kChannelName) || IsActivated(bench::kHiddenChannelName) || IsActivated("TeskInfo")) {
    return "KOR_TRACE must activate BenchShown and neither BenchHidden nor TeskInfo: KOR_TRACE=BenchShown";
  }
  if (!IsCatalogFound()) return "the catalog BenchMessages is not found: KOR_MSGCATALOG_PATH=bench/catalogs";
  if (KorGetEnv("KorSysPCSActivationLevel") != nullptr || Equals(KorGetEnv("YAL_PCS"), "YES")) {
    return "the counter blocks are measured not active: unset KorSysPCSActivationLevel and YAL_PCS";
  }
  // A report or timing gives every step work that only the runs of the
  // profiled cases are written for: the report with ZUX_TRACE_TIME=NoCoverage
  // (profiling) or ZUX_TRACE_TIME=1 (coverage and profiling), or neither.
  char const* const time = KorGetEnv("ZUX_TRACE_TIME");
  bool const report = KorGetEnv("ZUX_TRACE_REPORT") != nullptr;
  if ((time != nullptr || report) && !(report && (Equals(time, "NoCoverage") || Equals(time, "1")))) {
    return "ZUX_TRACE_REPORT and ZUX_TRACE_TIME are for the profiled runs: both, with ZUX_TRACE_TIME=NoCoverage "
           "or ZUX_TRACE_TIME=1, or neither";
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (char const* problem = EnvironmentProblem()) {
    std::fprintf(stderr, "%s\n", problem);
    return 2;
  }
  benchmark::AddCustomContext("compiler", PLMTESK_BENCH_COMPILER);
  benchmark::AddCustomContext("build type", PLMTESK_BENCH_BUILD_TYPE);
  benchmark::AddCustomContext("thread clock bound us", std::to_string(KOR_THREAD_CLOCK_BOUND_US));
#if defined(PLMTESK_BENCH_SPDLOG_VERSION)
  benchmark::AddCustomContext("spdlog", PLMTESK_BENCH_SPDLOG_VERSION);
#else
  benchmark::AddCustomContext("spdlog", "not found at build time: peer cases skipped");
#endif
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
