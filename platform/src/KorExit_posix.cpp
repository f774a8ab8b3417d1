// POSIX: exit callbacks on the C++ runtime's __cxa_atexit, which ties each
// callback to the module that registered it.
#include <new>

#include "KorExit.h"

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
