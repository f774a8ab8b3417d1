// Exit callbacks that never outlive the module that registered them.
#ifndef KOR_EXIT_H_
#define KOR_EXIT_H_

#include "KorResult.h"
#include "KorSystemExport.h"

// An exit function receives 0 and its result is ignored.
typedef int (*KorExitFunction)(int);

// The mode KorCallOnExit accepts: run at normal process exit, or when the
// registering module is unloaded before that, whichever comes first.
constexpr int KorOnExitOrUnload = 3;

// KorCallOnExit(function, 3) runs `function` once, at normal process exit
// (return from main or exit()), newest first, or when the calling module is
// unloaded before exit. Any other mode, or a null function, gives
// E_INVALIDARG. It is inline so that it knows the calling module.

#if defined(_WIN32)
#include <cstdlib>

// A DLL's atexit list runs when that DLL is unloaded, so each module keeps its
// own list and hands its runner to its own atexit.
namespace kor_exit_detail {
namespace {
struct ModuleExitList {
  KorExitFunction functions[64];
  int count;
};
inline ModuleExitList& List() {
  static ModuleExitList list;
  return list;
}
inline void RunList() {
  ModuleExitList& list = List();
  while (list.count > 0) list.functions[--list.count](0);
}
}  // namespace
}  // namespace kor_exit_detail

static inline HRESULT KorCallOnExit(KorExitFunction function, int mode) {
  if (function == nullptr || mode != KorOnExitOrUnload) return E_INVALIDARG;
  kor_exit_detail::ModuleExitList& list = kor_exit_detail::List();
  if (list.count == 64) return E_OUTOFMEMORY;
  list.functions[list.count++] = function;
  return std::atexit(kor_exit_detail::RunList) == 0 ? S_OK : E_FAIL;
}
#else
// Registers `function` for `module`, the registering module's handle. The
// C++ runtime runs a module's functions when it is unloaded.
KORSYSTEM_EXPORT HRESULT KorCallOnExitForModule(KorExitFunction function, int mode, void* module);

// Every ELF module has its own hidden handle.
extern "C" __attribute__((visibility("hidden"))) void* __dso_handle;

static inline HRESULT KorCallOnExit(KorExitFunction function, int mode) {
  return KorCallOnExitForModule(function, mode, &__dso_handle);
}
#endif

#endif  // KOR_EXIT_H_
