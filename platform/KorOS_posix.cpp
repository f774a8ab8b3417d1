// POSIX only: clocks and exit callbacks on Linux and other ELF systems.
#include <time.h>

#include <cstdint>
#include <new>

#include "KorExit.h"
#include "KorTime.h"

extern "C" int __cxa_atexit(void (*function)(void*), void* argument, void* module);

namespace {

struct ExitCall {
  KorExitFunction function;
};

void RunExitCall(void* argument) {
  ExitCall* call = static_cast<ExitCall*>(argument);
  KorExitFunction function = call->function;
  delete call;
  function(0);
}

std::int64_t Milliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

HRESULT KorCallOnExitForModule(KorExitFunction function, int mode, void* module) {
  if (function == nullptr || mode != KorOnExitOrUnload) return E_INVALIDARG;
  ExitCall* call = new (std::nothrow) ExitCall{function};
  if (call == nullptr) return E_OUTOFMEMORY;
  // Tied to `module`, the runtime also runs it when that module is unloaded.
  if (__cxa_atexit(RunExitCall, call, module) != 0) {
    delete call;
    return E_FAIL;
  }
  return S_OK;
}

std::clock_t KorClock() { return static_cast<std::clock_t>(Milliseconds(CLOCK_PROCESS_CPUTIME_ID)); }

std::uint32_t KorGetTickCount() { return static_cast<std::uint32_t>(Milliseconds(CLOCK_MONOTONIC)); }
